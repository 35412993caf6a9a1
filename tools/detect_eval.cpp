// Measures how often detection tells Shift_JIS from EUC-JP on short pieces of real Japanese
// text.  The texts are the translations in gettext catalogs (.mo) or UTF-8 text files named on
// the command line (by default every catalog in /usr/share/locale/ja/LC_MESSAGES).  Pieces of
// 16, 64 and 256 bytes are cut at character boundaries, each holding at least one non-ASCII
// character, from runs of characters that JIS X 0208 holds (any other character ends a run),
// then encoded both ways with the editor's own encoders and detected as a file of those bytes.
//
//   detect_eval [--show N] [FILE.mo | FILE.txt ...]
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

struct Tally {
    std::size_t pieces = 0, sjisRight = 0, eucRight = 0;
    std::size_t wrongAs[5] = {};  // misread pieces of both encodings, by the verdict given
    std::vector<std::string> sjisWrong, eucWrong;
};

std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t show = 0;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            show = std::stoul(argv[++i]);
        } else {
            files.emplace_back(argv[i]);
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
                const DetectedEncoding s = DetectEncodingOfSample(BomKind::NoBom, sjis);
                if (s == DetectedEncoding::ShiftJis) {
                    ++t.sjisRight;
                } else {
                    ++t.wrongAs[static_cast<int>(s)];
                    if (t.sjisWrong.size() < show) t.sjisWrong.push_back(sjis);
                }
                const DetectedEncoding e = DetectEncodingOfSample(BomKind::NoBom, euc);
                if (e == DetectedEncoding::EucJp) {
                    ++t.eucRight;
                } else {
                    ++t.wrongAs[static_cast<int>(e)];
                    if (t.eucWrong.size() < show) t.eucWrong.push_back(euc);
                }
            }
        }
        const double n = t.pieces ? static_cast<double>(t.pieces) : 1.0;
        std::printf("%6zu %9zu %9zu %7.3f %% %9zu %7.3f %%\n", size, t.pieces, t.sjisRight,
                    100.0 * t.sjisRight / n, t.eucRight, 100.0 * t.eucRight / n);
        const char* names[] = {"Shift_JIS", "UTF-16BE", "UTF-16LE", "UTF-8", "EUC-JP"};
        std::string wrong;
        for (int k = 0; k < 5; ++k)
            if (t.wrongAs[k] > 0) {
                wrong.append(" ").append(std::to_string(t.wrongAs[k])).append(" as ");
                wrong.append(names[k]);
            }
        if (!wrong.empty()) std::printf("       misread:%s\n", wrong.c_str());
        for (const auto& p : t.sjisWrong)
            std::printf("  Shift_JIS misread: %s| %s\n", Hex(p).c_str(),
                        Utf16ToUtf8(ShiftJisToUtf16(p)).c_str());
        for (const auto& p : t.eucWrong)
            std::printf("  EUC-JP misread:    %s| %s\n", Hex(p).c_str(),
                        Utf16ToUtf8(EucJpToUtf16(p)).c_str());
    }
    return 0;
}
