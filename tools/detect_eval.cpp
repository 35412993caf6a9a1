// Measures detection on pieces of real text.
//
// Japanese: how often detection tells Shift_JIS from EUC-JP on short pieces.  The texts are the
// translations in gettext catalogs (.mo) or UTF-8 text files named on the command line (by
// default every catalog in /usr/share/locale/ja/LC_MESSAGES).  Pieces of 16, 64 and 256 bytes
// are cut at character boundaries, each holding at least one non-ASCII character, from runs of
// characters that JIS X 0208 holds (any other character ends a run), then encoded both ways with
// the editor's own encoders and detected as a file of those bytes.  The same pieces are also
// written as UTF-8 and as UTF-16 in both byte orders without a mark, and every TIS-620 verdict
// on any of them is counted: there must be none.
//
// Thai: how often TIS-620 is found.  The texts are the Thai catalogs named after --thai (by
// default those in /usr/share/locale/th/LC_MESSAGES but iso_*.mo, which the Thai model learned
// from: tools/gen_thai_model.py), in runs of characters that TIS-620 and the punctuation of code
// page 874 hold: each catalog is taken whole (its translations one per line, a character that
// TIS-620 cannot hold ending the line), and cut into pieces of 16, 64 and 256 bytes that hold
// at least one Thai character.
// The catalogs hardly use the punctuation of code page 874, so every piece with ASCII quotes or
// "..." is also tried as a Windows program writes it: curly quotes and an ellipsis, 0x85 and
// 0x91-0x94 (column "cp874").
//
// Latin-1: the French, German, Spanish, Portuguese and Italian catalogs in Latin-1, cut into
// pieces of 16, 64 and 256 bytes with a byte from 0x80: none may read as TIS-620 either.
//
//   detect_eval [--show N] [FILE.mo | FILE.txt ...] [--thai FILE.mo ...]
//
// Prints, per size, the share of pieces detected right in each encoding, and with --show the
// first N misread pieces of each kind.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "encoding/Detection.h"
#include "encoding/ShiftJisEucJp.h"
#include "encoding/Tis620.h"
#include "encoding/Utf.h"

namespace {

using namespace quenra;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::uint32_t Word(const std::string& data, std::size_t at, bool swap) {
    if (at + 4 > data.size()) return 0;
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) {
        const auto b = static_cast<unsigned char>(data[at + (swap ? k : 3 - k)]);
        w = w << 8 | b;
    }
    return w;
}

// The translations of a gettext catalog, plural forms apart, without the header entry.
std::vector<std::string> Translations(const std::string& mo) {
    std::vector<std::string> out;
    const bool swap = Word(mo, 0, false) != 0x950412DEu;
    if (Word(mo, 0, swap) != 0x950412DEu) return out;
    const std::uint32_t count = Word(mo, 8, swap), table = Word(mo, 16, swap);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = Word(mo, table + 8 * i, swap);
        const std::uint32_t offset = Word(mo, table + 8 * i + 4, swap);
        if (offset + std::uint64_t{length} > mo.size()) break;
        const std::string s = mo.substr(offset, length);
        if (s.rfind("Project-Id-Version", 0) == 0 || s.find("Content-Type:") != std::string::npos)
            continue;
        std::size_t start = 0;
        for (std::size_t k = 0; k <= s.size(); ++k) {
            if (k == s.size() || s[k] == '\0') {
                out.push_back(s.substr(start, k - start));
                start = k + 1;
            }
        }
    }
    return out;
}

// One run of characters in both encodings, with the offset of every character in each.
struct Run {
    std::string sjis, euc;
    std::vector<std::size_t> starts;  // the same in both: ASCII 1 byte, JIS X 0208 2 bytes
    std::vector<bool> ascii;
};

// Splits a text into runs of ASCII (printable, TAB, LF) and JIS X 0208 characters.
void AddRuns(const std::u16string& text, std::vector<Run>& runs) {
    Run run;
    auto flush = [&] {
        if (!run.ascii.empty()) {
            run.starts.push_back(run.sjis.size());
            runs.push_back(std::move(run));
        }
        run = Run{};
    };
    for (char16_t c : text) {
        std::string sjis, euc;
        if ((c >= 0x20 && c < 0x7F) || c == u'\t' || c == u'\n') {
            sjis = euc = std::string(1, static_cast<char>(c));
        } else {
            sjis = Utf16ToShiftJis(std::u16string(1, c));
            euc = ShiftJisToEucJp(sjis);
            const auto e0 = euc.size() == 2 ? static_cast<unsigned char>(euc[0]) : 0u;
            const auto e1 = euc.size() == 2 ? static_cast<unsigned char>(euc[1]) : 0u;
            const int row = static_cast<int>(e0) - 0xA0;
            // JIS X 0208 proper: rows 1-8 and 16-84, and the character comes back.
            const bool jis = e0 >= 0xA1 && e1 >= 0xA1 && e1 <= 0xFE &&
                             (row <= 8 || (row >= 16 && row <= 84)) &&
                             ShiftJisToUtf16(sjis) == std::u16string(1, c) &&
                             EucJpToUtf16(euc) == std::u16string(1, c);
            if (!jis) {
                flush();
                continue;
            }
        }
        run.starts.push_back(run.sjis.size());
        run.ascii.push_back(sjis.size() == 1);
        run.sjis += sjis;
        run.euc += euc;
    }
    flush();
}

constexpr int kVerdicts = 6;
const char* const kVerdictNames[kVerdicts] = {"Shift_JIS", "UTF-16BE", "UTF-16LE",
                                              "UTF-8",     "EUC-JP",   "TIS-620"};

struct Tally {
    std::size_t pieces = 0, sjisRight = 0, eucRight = 0;
    std::size_t wrongAs[kVerdicts] = {};  // misread pieces of both encodings, by the verdict given
    std::vector<std::string> sjisWrong, eucWrong;
    // The same pieces in the Unicode encodings: those read wrong, and those read as TIS-620.
    std::size_t unicodeWrong[3] = {}, unicodeAsTis620[3] = {};
    std::size_t utf16Reversed[2] = {};  // UTF-16LE read big-endian, UTF-16BE little-endian
    std::size_t sjisAsTis620 = 0, eucAsTis620 = 0;
};

std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
    return Utf16ToUtf16Bytes(text, bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian);
}

// The Unicode forms of a piece and the verdicts that read them right: UTF-8, UTF-16LE and
// UTF-16BE without a mark.
void TallyUnicode(const std::u16string& text, Tally& t) {
    const std::string forms[3] = {Utf16ToUtf8(text), Utf16Bytes(text, false),
                                  Utf16Bytes(text, true)};
    const DetectedEncoding right[3] = {DetectedEncoding::Utf8, DetectedEncoding::Utf16LeNoBom,
                                       DetectedEncoding::Utf16};
    for (int k = 0; k < 3; ++k) {
        const DetectedEncoding d = DetectEncodingOfSample(BomKind::NoBom, forms[k]);
        if (d != right[k]) ++t.unicodeWrong[k];
        if (k > 0 && d == right[3 - k]) ++t.utf16Reversed[k - 1];
        if (d == DetectedEncoding::Tis620) ++t.unicodeAsTis620[k];
    }
}

// Thai text in TIS-620, one byte per character: runs of what TIS-620 (with the punctuation of
// code page 874) holds, and printable ASCII, TAB and LF.
std::vector<std::string> ThaiRuns(const std::u16string& text) {
    std::vector<std::string> runs(1);
    for (char16_t c : text) {
        const char b = Tis620ByteOf(c);
        const bool held = (c >= 0x20 && c < 0x7F) || c == u'\t' || c == u'\n' ||
                          (static_cast<unsigned char>(b) >= 0x80 &&
                           Tis620Unit(static_cast<unsigned char>(b)) == c);
        if (held) {
            runs.back().push_back(b);
        } else if (!runs.back().empty()) {
            runs.emplace_back();
        }
    }
    if (runs.back().empty()) runs.pop_back();
    return runs;
}

bool HasThai(std::string_view piece) {
    return std::any_of(piece.begin(), piece.end(),
                       [](char b) { return IsTis620Thai(static_cast<unsigned char>(b)); });
}

// The piece with the quotes and the ellipsis of code page 874 for the ASCII ones.
std::string Cp874Form(std::string_view piece) {
    std::string out;
    bool open = true;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c == '"') {
            out.push_back(open ? '\x93' : '\x94');
            open = !open;
        } else if (c == '\'') {
            out.push_back('\x92');
        } else if (piece.substr(i, 3) == "...") {
            out.push_back('\x85');
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool HasCp874Extra(std::string_view piece) {
    return std::any_of(piece.begin(), piece.end(), [](char b) {
        const auto u = static_cast<unsigned char>(b);
        return u >= 0x80 && u <= 0x9F;
    });
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    return out;
}

// The Thai pieces and whole catalogs, and how many of them read as TIS-620.
void EvaluateThai(std::vector<std::filesystem::path> files, std::size_t show) {
    if (files.empty()) {
        const std::filesystem::path dir = "/usr/share/locale/th/LC_MESSAGES";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".mo" &&
                entry.path().filename().string().rfind("iso_", 0) != 0)
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    }
    std::vector<std::string> wholes;
    std::size_t runs = 0;
    std::size_t characters = 0;
    for (const auto& file : files) {
        std::string whole;
        for (const std::string& t : Translations(ReadAll(file))) {
            const std::u16string text = Utf8ToUtf16(t);
            characters += text.size();
            for (std::string& run : ThaiRuns(text)) {
                whole += run;
                whole.push_back('\n');
                ++runs;
            }
        }
        if (HasThai(whole)) wholes.push_back(std::move(whole));
    }
    std::printf("\nThai: %zu files, %zu characters, %zu runs of TIS-620 text\n", files.size(),
                characters, runs);
    std::printf("%6s %9s %18s %9s %18s\n", "size", "pieces", "TIS-620 found", "cp874",
                "cp874 found");
    const auto report = [&](const char* size, const std::vector<std::string>& pieces) {
        std::size_t found = 0, extras = 0, extrasFound = 0;
        std::size_t wrongAs[kVerdicts] = {};
        std::vector<std::string> wrong;
        const auto detected = [](std::string_view piece) {
            return DetectEncodingOfSample(BomKind::NoBom, piece.substr(0, kDetectionSampleLimit));
        };
        for (const std::string& piece : pieces) {
            const DetectedEncoding d = detected(piece);
            const bool right = d == DetectedEncoding::Tis620;
            found += right;
            if (!right) {
                ++wrongAs[static_cast<int>(d)];
                if (wrong.size() < show) wrong.push_back(piece);
            }
            const std::string windows = Cp874Form(piece);
            if (HasCp874Extra(windows)) {
                ++extras;
                extrasFound += detected(windows) == DetectedEncoding::Tis620;
            }
        }
        const double n = pieces.empty() ? 1.0 : static_cast<double>(pieces.size());
        const double m = extras == 0 ? 1.0 : static_cast<double>(extras);
        std::printf("%6s %9zu %9zu %7.3f %% %9zu %9zu %7.3f %%\n", size, pieces.size(), found,
                    100.0 * found / n, extras, extrasFound, 100.0 * extrasFound / m);
        std::string misread;
        for (int k = 0; k < kVerdicts; ++k)
            if (wrongAs[k] > 0)
                misread.append(" ")
                    .append(std::to_string(wrongAs[k]))
                    .append(" as ")
                    .append(kVerdictNames[k]);
        if (!misread.empty()) std::printf("       misread:%s\n", misread.c_str());
        for (const auto& p : wrong)
            std::printf("  TIS-620 misread: %s| %s\n", Hex(p).c_str(),
                        Utf16ToUtf8(Tis620ToUtf16(p)).c_str());
    };
    for (const std::size_t size : {std::size_t{16}, std::size_t{64}, std::size_t{256}}) {
        std::vector<std::string> pieces;
        for (const std::string& whole : wholes)
            for (std::size_t at = 0; at + size <= whole.size(); at += size) {
                std::string piece = whole.substr(at, size);
                if (HasThai(piece)) pieces.push_back(std::move(piece));
            }
        report(std::to_string(size).c_str(), pieces);
    }
    report("whole", wholes);
}

// Latin-1 pieces, and how many of them read as TIS-620.
void EvaluateLatin1() {
    std::size_t files = 0;
    std::vector<std::string> wholes;
    for (const char* language : {"fr", "de", "es", "pt", "it"}) {
        const std::filesystem::path dir =
            std::filesystem::path("/usr/share/locale") / language / "LC_MESSAGES";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.path().extension() != ".mo") continue;
            ++files;
            std::string whole;
            for (const std::string& t : Translations(ReadAll(entry.path()))) {
                for (char16_t c : Utf8ToUtf16(t)) whole.push_back(c <= 0xFF ? char(c) : '?');
                whole.push_back('\n');
            }
            wholes.push_back(std::move(whole));
        }
    }
    std::printf("\nLatin-1: %zu files\n%6s %9s %18s\n", files, "size", "pieces", "read as TIS-620");
    for (const std::size_t size : {std::size_t{16}, std::size_t{64}, std::size_t{256}}) {
        std::size_t pieces = 0, asTis620 = 0;
        for (const std::string& whole : wholes)
            for (std::size_t at = 0; at + size <= whole.size(); at += size) {
                const std::string_view piece = std::string_view(whole).substr(at, size);
                if (std::none_of(piece.begin(), piece.end(),
                                 [](char b) { return static_cast<unsigned char>(b) >= 0x80; }))
                    continue;
                ++pieces;
                asTis620 +=
                    DetectEncodingOfSample(BomKind::NoBom, piece) == DetectedEncoding::Tis620;
            }
        std::printf("%6zu %9zu %9zu\n", size, pieces, asTis620);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t show = 0;
    std::vector<std::filesystem::path> files, thaiFiles;
    bool thai = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            show = std::stoul(argv[++i]);
        } else if (std::strcmp(argv[i], "--thai") == 0) {
            thai = true;
        } else {
            (thai ? thaiFiles : files).emplace_back(argv[i]);
        }
    }
    if (files.empty()) {
        const std::filesystem::path dir = "/usr/share/locale/ja/LC_MESSAGES";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".mo") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    }
    std::vector<Run> runs;
    std::size_t characters = 0;
    for (const auto& file : files) {
        const std::string data = ReadAll(file);
        std::vector<std::string> texts;
        if (file.extension() == ".mo") {
            texts = Translations(data);
        } else {
            texts.push_back(data);
        }
        for (const std::string& t : texts) {
            const std::u16string text = Utf8ToUtf16(t);
            characters += text.size();
            AddRuns(text, runs);
        }
    }
    std::printf("%zu files, %zu characters, %zu runs of JIS X 0208 text\n", files.size(),
                characters, runs.size());

    const std::size_t sizes[] = {16, 64, 256};
    std::printf("%6s %9s %18s %18s\n", "size", "pieces", "Shift_JIS right", "EUC-JP right");
    for (std::size_t size : sizes) {
        Tally t;
        for (const Run& run : runs) {
            const std::size_t chars = run.ascii.size();
            for (std::size_t i = 0; i < chars; ++i) {
                const std::size_t begin = run.starts[i];
                std::size_t j = i;
                bool nonAscii = false;
                while (j < chars && run.starts[j + 1] - begin <= size) nonAscii |= !run.ascii[j++];
                // Full pieces only (a two-byte character may leave one byte free); the pieces
                // after one that the end of the run cuts short are shorter still.
                if (run.starts[j] - begin + 1 < size) break;
                if (!nonAscii) continue;
                const std::size_t end = run.starts[j];
                const std::string sjis = run.sjis.substr(begin, end - begin);
                const std::string euc = run.euc.substr(begin, end - begin);
                ++t.pieces;
                TallyUnicode(ShiftJisToUtf16(sjis), t);
                const DetectedEncoding s = DetectEncodingOfSample(BomKind::NoBom, sjis);
                if (s == DetectedEncoding::ShiftJis) {
                    ++t.sjisRight;
                } else {
                    ++t.wrongAs[static_cast<int>(s)];
                    if (s == DetectedEncoding::Tis620) ++t.sjisAsTis620;
                    if (t.sjisWrong.size() < show) t.sjisWrong.push_back(sjis);
                }
                const DetectedEncoding e = DetectEncodingOfSample(BomKind::NoBom, euc);
                if (e == DetectedEncoding::EucJp) {
                    ++t.eucRight;
                } else {
                    ++t.wrongAs[static_cast<int>(e)];
                    if (e == DetectedEncoding::Tis620) ++t.eucAsTis620;
                    if (t.eucWrong.size() < show) t.eucWrong.push_back(euc);
                }
            }
        }
        const double n = t.pieces ? static_cast<double>(t.pieces) : 1.0;
        std::printf("%6zu %9zu %9zu %7.3f %% %9zu %7.3f %%\n", size, t.pieces, t.sjisRight,
                    100.0 * t.sjisRight / n, t.eucRight, 100.0 * t.eucRight / n);
        std::string wrong;
        for (int k = 0; k < kVerdicts; ++k)
            if (t.wrongAs[k] > 0) {
                wrong.append(" ").append(std::to_string(t.wrongAs[k])).append(" as ");
                wrong.append(kVerdictNames[k]);
            }
        if (!wrong.empty()) std::printf("       misread:%s\n", wrong.c_str());
        std::printf(
            "       TIS-620 verdicts: Shift_JIS %zu, EUC-JP %zu, UTF-8 %zu, UTF-16LE %zu, "
            "UTF-16BE %zu; misread: UTF-8 %zu, UTF-16LE %zu, UTF-16BE %zu (in the other byte "
            "order: %zu, %zu)\n",
            t.sjisAsTis620, t.eucAsTis620, t.unicodeAsTis620[0], t.unicodeAsTis620[1],
            t.unicodeAsTis620[2], t.unicodeWrong[0], t.unicodeWrong[1], t.unicodeWrong[2],
            t.utf16Reversed[0], t.utf16Reversed[1]);
        for (const auto& p : t.sjisWrong)
            std::printf("  Shift_JIS misread: %s| %s\n", Hex(p).c_str(),
                        Utf16ToUtf8(ShiftJisToUtf16(p)).c_str());
        for (const auto& p : t.eucWrong)
            std::printf("  EUC-JP misread:    %s| %s\n", Hex(p).c_str(),
                        Utf16ToUtf8(EucJpToUtf16(p)).c_str());
    }
    EvaluateThai(thaiFiles, show);
    EvaluateLatin1();
    return 0;
}
