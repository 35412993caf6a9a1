// Conversion speed of the encodings core against glibc's iconv (and, for UTF-8 <-> UTF-16,
// Qt's QString::fromUtf8 / toUtf8; for EUC-JP encoding, the two steps through Shift_JIS; for
// the reader's Shift_JIS decoding that keeps the codes of duplicate characters, the same without
// keeping them) on the same input in the same run (the generated
// documents at QUENRA_BENCH_MB megabytes of UTF-8, 100 by default), plus the plain
// binary-search lookup that the direct-indexed tables replace.
//
// Detection of a file whose Japanese (EUC-JP) starts after nine tenths of ASCII runs on a real
// file in a temporary folder, against reading the same file in the same pieces and doing
// nothing with them.
//
// Every conversion runs as the editor runs it: once per line (the reader strips the line end)
// into a buffer that is reused; "whole" runs convert the whole input in one call.  At the end
// a table gives each baseline's time divided by ours (above 1: ours is faster).
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <unistd.h>
#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchData.h"
#include "encoding/ByteStream.h"
#include "encoding/CodeTables.h"
#include "encoding/Detection.h"
#include "encoding/Iso2022Jp.h"
#include "encoding/ShiftJisEucJp.h"
#include "encoding/Tis620.h"
#include "encoding/Utf.h"

namespace {

using namespace quenra;

// Read from the environment once, before main runs. It sets the size of the generated texts and of
// the file for the detection runs.
const std::size_t kTargetBytes = bench::DocumentBytes();

// The last line gets its LF too, so cutting the result again at LF gives back the same number of
// lines, with no unfinished one at the end.
std::u16string Joined(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const std::u16string& line : lines) {
        text += line;
        text += u'\n';
    }
    return text;
}

// Repeats a text until its encoded form (measured by `size`) reaches the target.
std::u16string Repeat(const std::u16string& text, std::size_t encodedBytesPerCopy) {
    std::u16string out;
    // The extra copy makes up for the division rounding down, so the result always passes the
    // target. With a target of 1,048,576 bytes and 200 bytes per copy this gives 5,242 + 1 copies,
    // or 1,048,600 bytes. The size per copy must not be zero.
    const std::size_t copies = kTargetBytes / encodedBytesPerCopy + 1;
    out.reserve(text.size() * copies);
    for (std::size_t i = 0; i < copies; ++i) out += text;
    return out;
}

// Cuts a text at each LF and leaves the LF out. The results are views into the caller's buffer,
// which must outlive them and must not be changed. "ab\n\ncd" gives "ab", an empty line and "cd";
// "ab\n" gives the single line "ab". Cutting by unit also works on the multi-byte Japanese
// encodings used here, because none of them uses the value of LF inside a character.
template <typename Char>
std::vector<std::basic_string_view<Char>> Lines(std::basic_string_view<Char> text) {
    std::vector<std::basic_string_view<Char>> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == Char('\n')) {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// One input in one encoding, whole and in lines.
template <typename Char>
struct Input {
    std::basic_string<Char> whole;
    // Views into `whole`. A copied Input would still point at the text of the first one, so inputs
    // are made in place on the heap and handed around by pointer or reference.
    std::vector<std::basic_string_view<Char>> lines;
    // In units of Char, not bytes; Register sizes the output buffer of the line runs from it.
    std::size_t longestLine = 0;
    explicit Input(std::basic_string<Char> text) : whole(std::move(text)) {
        // Cut from the member and not from the parameter, which has just been moved from.
        lines = Lines<Char>(whole);
        for (auto l : lines) longestLine = std::max(longestLine, l.size());
    }
    // Line ends count here, even for the runs by line that never convert them, so both modes
    // report their speed over the same number of bytes.
    std::size_t Bytes() const { return whole.size() * sizeof(Char); }
};

struct Corpus {
    std::u16string japanese16, thai16, ascii16;
    // Held by pointer so that an Input keeps its address, and its line views stay good, when the
    // Corpus itself is moved.
    std::unique_ptr<Input<char>> sjis, euc, utf8Ja, utf8Th, utf8Ascii, tis620, iso2022jp;
    // Shift_JIS with NEC row 13, NEC-selected IBM and IBM codes on one line in a hundred.
    std::unique_ptr<Input<char>> sjisDuplicates;
    std::unique_ptr<Input<char16_t>> utf16Ja, utf16Th, utf16Ascii;
};

// Built at the first call and kept until the program ends. The registered benchmarks hold
// references into it and run long after registration has returned, so it has to be static.
Corpus& TheCorpus() {
    static Corpus c = [] {
        Corpus c;
        const std::u16string en =
            u"The editor reads plain-text files in UTF-8 and UTF-16, Shift_JIS and EUC-JP, and "
            u"TIS-620 on an explicit command; it detects the encoding of a file when it opens "
            u"it and shows it on the status bar.\n";
        c.japanese16 = Joined(bench::GenerateLines(bench::Language::Japanese, kTargetBytes));
        c.thai16 = Joined(bench::GenerateLines(bench::Language::Thai, kTargetBytes));
        // The sample is pure ASCII, so its count of UTF-16 units is also its size in UTF-8 bytes
        // and can serve as the size per copy.
        c.ascii16 = Repeat(en, en.size());
        c.utf16Ja = std::make_unique<Input<char16_t>>(c.japanese16);
        c.utf16Th = std::make_unique<Input<char16_t>>(c.thai16);
        c.utf16Ascii = std::make_unique<Input<char16_t>>(c.ascii16);
        // Kept as a string of its own, because the text with duplicate codes and the EUC-JP text
        // are both made from it below.
        const std::string sjis = Utf16ToShiftJis(c.japanese16);
        c.sjis = std::make_unique<Input<char>>(sjis);
        {
            std::string dup;
            // Two percent of spare room is ample: a hundred lines take thousands of bytes and gain
            // six.
            dup.reserve(sjis.size() + sjis.size() / 50);
            std::size_t line = 0;
            for (const char b : sjis) {
                if (b == '\n' && ++line % 100 == 0) dup += "\xED\x40\x87\x54\xFA\x4A";
                dup += b;
            }
            c.sjisDuplicates = std::make_unique<Input<char>>(std::move(dup));
        }
        {
            // Line by line, as a file of it is written: each line ends in ASCII.
            std::string jis;
            for (auto line : Lines<char16_t>(c.japanese16)) {
                // Since each line starts and ends in ASCII, the line runs can decode it alone,
                // without the state of the line before.
                jis += Utf16ToIso2022Jp(line);
                jis += '\n';
            }
            c.iso2022jp = std::make_unique<Input<char>>(std::move(jis));
        }
        c.euc = std::make_unique<Input<char>>(ShiftJisToEucJp(sjis));
        c.utf8Ja = std::make_unique<Input<char>>(Utf16ToUtf8(c.japanese16));
        c.utf8Th = std::make_unique<Input<char>>(Utf16ToUtf8(c.thai16));
        c.utf8Ascii = std::make_unique<Input<char>>(Utf16ToUtf8(c.ascii16));
        // TIS-620: the Thai text, whose every character TIS-620 holds.
        std::string tis;
        tis.reserve(c.thai16.size());
        // Thai characters become one byte by a fixed distance: U+0E01 less 0x0D60 is 0xA1, and
        // U+0E5B gives 0xFB. Other units are taken over as they are, which holds only while the
        // rest of the text is ASCII. Doing the sum here, without Utf16ToTis620, gives the decoder
        // an input that doesn't depend on the encoder under test.
        for (char16_t u : c.thai16)
            tis += static_cast<char>(u >= 0x0E01 && u <= 0x0E5B ? u - 0x0D60 : u);
        c.tis620 = std::make_unique<Input<char>>(std::move(tis));
        return c;
    }();
    return c;
}

// --- Baselines ---

class Iconv {
  public:
    // The target comes first and the source second, in the order iconv_open takes them. A pair
    // that iconv doesn't know is reported by the value -1 and not by null, hence the cast in the
    // test. The object owns the descriptor and closes it once, so it should be passed by
    // reference.
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv_open ") + from + " -> " + to);
    }
    ~Iconv() { iconv_close(cd_); }
    // Writes what returns a stateful encoding to its initial set; returns the bytes written.
    std::size_t Flush(char** out, std::size_t* room) {
        const std::size_t before = *room;
        // With no input, iconv writes just the closing sequence, moves `*out` past it and lowers
        // `*room` by its length. The difference is 0 when the encoding is already in its initial
        // set.
        iconv(cd_, nullptr, nullptr, out, room);
        return before - *room;
    }
    // Converts in into out; returns the bytes written.
    std::size_t operator()(const void* in, std::size_t inBytes, void* out, std::size_t outBytes) {
        // iconv's signature asks for a non-const pointer although it doesn't write to the input.
        char* src = const_cast<char*>(static_cast<const char*>(in));
        char* dst = static_cast<char*>(out);
        std::size_t left = inBytes, room = outBytes;
        // iconv moves the pointers and lowers both counts as it goes. It returns -1 for an invalid
        // sequence, one cut off at the end, or too small an output, so each of these stops the run
        // instead of timing half a conversion. The shift state stays in the descriptor between
        // calls.
        if (iconv(cd_, &src, &left, &dst, &room) == static_cast<std::size_t>(-1))
            throw std::runtime_error("iconv failed");
        return outBytes - room;
    }

  private:
    iconv_t cd_;
};

// The straightforward Shift_JIS decoder with LookupCode's binary search, kept to justify the
// direct-indexed tables.
std::size_t ShiftJisToUtf16BinarySearch(std::string_view in, char16_t* out) {
    // Unsigned bytes are needed for the range tests below: as a signed char, 0x81 would be
    // negative and never match. The output isn't checked for room, so it must hold one unit per
    // input byte, the worst case.
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* end = p + in.size();
    char16_t* o = out;
    while (p < end) {
        const unsigned b = *p;
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        // A lead byte counts as one only with a valid second byte after it. 0x82 0xA0 is looked up
        // as the single code 0x82A0 and both bytes are passed; a lead at the very end, or before
        // 0x7F, is looked up alone and the next byte starts afresh.
        if (lead && end - p >= 2 && p[1] >= 0x40 && p[1] <= 0xFC && p[1] != 0x7F) {
            *o++ = LookupCode(kShiftJisToUnicodeTable, static_cast<std::uint16_t>((b << 8) | p[1]));
            p += 2;
        } else {
            *o++ = LookupCode(kShiftJisToUnicodeTable, static_cast<std::uint16_t>(b));
            ++p;
        }
    }
    return static_cast<std::size_t>(o - out);
}

// --- Registration ---

template <typename Char>
void Register(
    const std::string& name, const Input<Char>& input, std::size_t outPerIn,
    std::function<std::size_t(std::basic_string_view<Char>, void*, std::size_t)> convert) {
    // Registers the conversion twice, as name/lines and name/whole. RatioReporter takes these
    // names apart, so they must keep the form task/implementation/mode, with "quenra" as the
    // implementation that the others are compared to. The three repetitions give the median it
    // collects.
    for (bool whole : {false, true}) {
        benchmark::RegisterBenchmark(
            (name + (whole ? "/whole" : "/lines")).c_str(),
            [&input, outPerIn, convert, whole](benchmark::State& state) {
                // `outPerIn` is in output bytes per input unit. For a longest line of 120 UTF-16
                // units at 3 bytes each, the buffer has 120 * 3 + 16 = 376 bytes. It's allocated
                // before the timed loop and each line overwrites the one before.
                const std::size_t cap =
                    (whole ? input.whole.size() : input.longestLine) * outPerIn + 16;
                std::vector<char> out(cap);
                for (auto _ : state) {
                    std::size_t total = 0;
                    if (whole) {
                        total = convert(input.whole, out.data(), out.size());
                    } else {
                        for (auto line : input.lines)
                            total += convert(line, out.data(), out.size());
                    }
                    // Uses the count and the buffer as far as the compiler can tell, so that it
                    // can't drop the conversions as dead work.
                    benchmark::DoNotOptimize(total);
                    benchmark::DoNotOptimize(out.data());
                }
                state.SetBytesProcessed(
                    static_cast<std::int64_t>(state.iterations() * input.Bytes()));
            })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
}

// Shows the byte buffer as units of Char. The count rounds down: 377 bytes hold 188 char16_t.
template <typename Char>
std::span<Char> As(void* out, std::size_t bytes) {
    return {static_cast<Char*>(out), bytes / sizeof(Char)};
}

void RegisterAll() {
    Corpus& c = TheCorpus();
    // Static because the lambdas below use them without capturing them, and run after this
    // function has returned. "UTF-16LE" names the byte order, since plain "UTF-16" would make
    // iconv write a byte order mark that the other side doesn't produce.
    static Iconv cp932To16("UTF-16LE", "CP932"), eucTo16("UTF-16LE", "EUC-JP"),
        u16ToCp932("CP932", "UTF-16LE"), u16ToEuc("EUC-JP", "UTF-16LE"),
        u8To16("UTF-16LE", "UTF-8"), u16To8("UTF-8", "UTF-16LE"), tisTo16("UTF-16LE", "TIS-620"),
        u16ToTis("TIS-620", "UTF-16LE"), jisTo16("UTF-16LE", "ISO-2022-JP"),
        u16ToJis("ISO-2022-JP", "UTF-16LE");

    using SV = std::string_view;
    using U16 = std::u16string_view;

    Register<char>("ShiftJisDecode/quenra", *c.sjis, 2, [](SV in, void* o, std::size_t n) {
        return ShiftJisToUtf16(in, As<char16_t>(o, n));
    });
    Register<char>("ShiftJisDecode/iconv", *c.sjis, 2, [](SV in, void* o, std::size_t n) {
        // iconv counts bytes; half of that is the number of UTF-16 units, the figure our decoders
        // return.
        return cp932To16(in.data(), in.size(), o, n) / 2;
    });
    Register<char>("ShiftJisDecode/binarysearch", *c.sjis, 2, [](SV in, void* o, std::size_t) {
        return ShiftJisToUtf16BinarySearch(in, static_cast<char16_t*>(o));
    });
    // The reader's form: replacements counted, the codes of duplicate characters kept.
    Register<char>("ShiftJisDecodeKeepingCodes/quenra", *c.sjisDuplicates, 2,
                   [](SV in, void* o, std::size_t n) {
                       // Static so that its memory is reused from line to line, as the output
                       // buffer is; it has to be emptied for each call. Adding its size to the
                       // result only makes the result depend on the codes: the sum is not a
                       // length.
                       static std::vector<ReadCode> codes;
                       codes.clear();
                       DecodeReport report;
                       report.codes = &codes;
                       return ShiftJisToUtf16(in, As<char16_t>(o, n), &report) + codes.size();
                   });
    // The baseline: replacements counted, no codes kept.
    Register<char>("ShiftJisDecodeKeepingCodes/countingonly", *c.sjisDuplicates, 2,
                   [](SV in, void* o, std::size_t n) {
                       DecodeReport report;
                       return ShiftJisToUtf16(in, As<char16_t>(o, n), &report) + report.count;
                   });
    Register<char>("Iso2022JpDecode/quenra", *c.iso2022jp, 2, [](SV in, void* o, std::size_t n) {
        // A fresh state for each call is right in both modes, because every line of this input
        // begins in ASCII.
        Iso2022JpState state;
        std::size_t consumed = 0;
        return Iso2022JpToUtf16(in, As<char16_t>(o, n), nullptr, state, true, consumed);
    });
    Register<char>("Iso2022JpDecode/iconv", *c.iso2022jp, 2, [](SV in, void* o, std::size_t n) {
        return jisTo16(in.data(), in.size(), o, n) / 2;
    });
    Register<char16_t>("Iso2022JpEncode/quenra", *c.utf16Ja, kIso2022JpBytesPerUnit,
                       [](U16 in, void* o, std::size_t n) {
                           Iso2022JpState state;
                           return Utf16ToIso2022Jp(in, As<char>(o, n), state, true);
                       });
    Register<char16_t>("Iso2022JpEncode/iconv", *c.utf16Ja, kIso2022JpBytesPerUnit,
                       [](U16 in, void* o, std::size_t n) {
                           const std::size_t k = u16ToJis(in.data(), in.size() * 2, o, n);
                           // iconv keeps its set from call to call: back to ASCII, as a line ends.
                           char* rest = static_cast<char*>(o) + k;
                           // The closing sequence goes directly behind the k bytes already
                           // written, in the room they left. After Japanese it is the three-byte
                           // escape back to ASCII, after ASCII nothing. Without it the next line
                           // would begin in the set this one ended in and lack its opening escape.
                           std::size_t room = n - k;
                           return k + u16ToJis.Flush(&rest, &room);
                       });
    Register<char>("EucJpDecode/quenra", *c.euc, 2, [](SV in, void* o, std::size_t n) {
        return EucJpToUtf16(in, As<char16_t>(o, n));
    });
    Register<char>("EucJpDecode/iconv", *c.euc, 2, [](SV in, void* o, std::size_t n) {
        return eucTo16(in.data(), in.size(), o, n) / 2;
    });
    Register<char16_t>("ShiftJisEncode/quenra", *c.utf16Ja, 2, [](U16 in, void* o, std::size_t n) {
        return Utf16ToShiftJis(in, As<char>(o, n));
    });
    Register<char16_t>("ShiftJisEncode/iconv", *c.utf16Ja, 2, [](U16 in, void* o, std::size_t n) {
        return u16ToCp932(in.data(), in.size() * 2, o, n);
    });
    Register<char16_t>("EucJpEncode/quenra", *c.utf16Ja, 3, [](U16 in, void* o, std::size_t n) {
        return Utf16ToEucJp(in, As<char>(o, n));
    });
    // EUC-JP written by way of Shift_JIS (Utf16ToShiftJis, then ShiftJisToEucJp): both steps count.
    Register<char16_t>(
        "EucJpEncode/viashiftjis", *c.utf16Ja, 6, [](U16 in, void* o, std::size_t n) {
            auto* sjis = static_cast<char*>(o);
            // One buffer serves both steps. Its first 2 bytes per unit take the Shift_JIS form and
            // the rest takes the EUC-JP. With a longest line of 120 units the buffer has 736
            // bytes, so a line of that length uses 240 for the first step and leaves 496 for the
            // second. That is why the ratio is 6 here.
            const std::size_t k = Utf16ToShiftJis(in, {sjis, 2 * in.size()});
            return ShiftJisToEucJp({sjis, k}, {sjis + 2 * in.size(), n - 2 * in.size()});
        });
    Register<char16_t>("EucJpEncode/iconv", *c.utf16Ja, 6, [](U16 in, void* o, std::size_t n) {
        return u16ToEuc(in.data(), in.size() * 2, o, n);
    });

    // The arrays end with this function, but Register keeps references to the inputs that the
    // pointers lead to, and those belong to the static corpus.
    const std::pair<const char*, Input<char>*> utf8[] = {
        {"Thai", c.utf8Th.get()}, {"Japanese", c.utf8Ja.get()}, {"ASCII", c.utf8Ascii.get()}};
    const std::pair<const char*, Input<char16_t>*> utf16[] = {
        {"Thai", c.utf16Th.get()}, {"Japanese", c.utf16Ja.get()}, {"ASCII", c.utf16Ascii.get()}};
    for (const auto& [lang, input] : utf8) {
        const std::string task = std::string("Utf8Decode") + lang;
        Register<char>(task + "/quenra", *input, 2, [](SV in, void* o, std::size_t n) {
            return Utf8ToUtf16(in, As<char16_t>(o, n));
        });
        Register<char>(task + "/qt", *input, 2, [](SV in, void*, std::size_t) {
            // Qt returns a new string for each call, so its figures include an allocation per
            // line, while the other two write into the reused buffer.
            const QString s = QString::fromUtf8(in.data(), static_cast<qsizetype>(in.size()));
            return static_cast<std::size_t>(s.size());
        });
        Register<char>(task + "/iconv", *input, 2, [](SV in, void* o, std::size_t n) {
            return u8To16(in.data(), in.size(), o, n) / 2;
        });
    }
    for (const auto& [lang, input] : utf16) {
        const std::string task = std::string("Utf8Encode") + lang;
        // Three bytes per unit are enough: a single unit takes at most three in UTF-8, and a
        // surrogate pair takes four for its two units.
        Register<char16_t>(task + "/quenra", *input, 3, [](U16 in, void* o, std::size_t n) {
            return Utf16ToUtf8(in, As<char>(o, n));
        });
        // QString::toUtf8 needs a QString; a raw-data view (as the editor's text would be)
        // avoids counting a copy into Qt's favour or against it.
        Register<char16_t>(task + "/qt", *input, 3, [](U16 in, void*, std::size_t) {
            const QString s = QString::fromRawData(reinterpret_cast<const QChar*>(in.data()),
                                                   static_cast<qsizetype>(in.size()));
            return static_cast<std::size_t>(s.toUtf8().size());
        });
        Register<char16_t>(task + "/iconv", *input, 3, [](U16 in, void* o, std::size_t n) {
            return u16To8(in.data(), in.size() * 2, o, n);
        });
    }
    Register<char>("Tis620Decode/quenra", *c.tis620, 2, [](SV in, void* o, std::size_t n) {
        return Tis620ToUtf16(in, As<char16_t>(o, n));
    });
    Register<char>("Tis620Decode/iconv", *c.tis620, 2, [](SV in, void* o, std::size_t n) {
        return tisTo16(in.data(), in.size(), o, n) / 2;
    });
    Register<char16_t>("Tis620Encode/quenra", *c.utf16Th, 1, [](U16 in, void* o, std::size_t n) {
        return Utf16ToTis620(in, As<char>(o, n));
    });
    Register<char16_t>("Tis620Encode/iconv", *c.utf16Th, 1, [](U16 in, void* o, std::size_t n) {
        return u16ToTis(in.data(), in.size() * 2, o, n);
    });
}

// Our output must equal the baseline's before speed means anything.
void CheckAgreement() {
    Corpus& c = TheCorpus();
    auto viaIconv16 = [](const char* from, std::string_view in) {
        Iconv cv("UTF-16LE", from);
        // No encoding decoded here gives more than one UTF-16 unit per byte, so this always has
        // room; the string is then cut to the units written.
        std::u16string out(in.size() + 1, u'\0');
        out.resize(cv(in.data(), in.size(), out.data(), out.size() * 2) / 2);
        return out;
    };
    auto viaIconv8 = [](const char* to, std::u16string_view in) {
        Iconv cv(to, "UTF-16LE");
        std::string out(in.size() * 3 + 1, '\0');
        out.resize(cv(in.data(), in.size() * 2, out.data(), out.size()));
        return out;
    };
    struct Check {
        const char* what;
        bool same;
    };
    // Building this array does all the conversions, each over the whole input in one call. A
    // character that iconv can't convert ends the program here with an exception, before any line
    // is printed.
    const Check checks[] = {
        {"Shift_JIS decoding",
         ShiftJisToUtf16(c.sjis->whole) == viaIconv16("CP932", c.sjis->whole)},
        {"EUC-JP decoding", EucJpToUtf16(c.euc->whole) == viaIconv16("EUC-JP", c.euc->whole)},
        {"Shift_JIS encoding", Utf16ToShiftJis(c.japanese16) == viaIconv8("CP932", c.japanese16)},
        {"EUC-JP encoding", Utf16ToEucJp(c.japanese16) == viaIconv8("EUC-JP", c.japanese16)},
        {"UTF-8 decoding (Thai)",
         Utf8ToUtf16(c.utf8Th->whole) == viaIconv16("UTF-8", c.utf8Th->whole)},
        {"UTF-8 encoding (Thai)", Utf16ToUtf8(c.thai16) == viaIconv8("UTF-8", c.thai16)},
        {"TIS-620 decoding",
         Tis620ToUtf16(c.tis620->whole) == viaIconv16("TIS-620", c.tis620->whole)},
        {"TIS-620 encoding", Utf16ToTis620(c.thai16) == viaIconv8("TIS-620", c.thai16)},
    };
    bool ok = true;
    for (const auto& ch : checks) {
        std::printf("output equals iconv's: %-24s %s\n", ch.what, ch.same ? "yes" : "NO");
        // Gathers the result instead of stopping at the first difference, so that the whole list
        // is printed before the throw at the end.
        ok = ok && ch.same;
    }
    // The two-step way is a baseline for EUC-JP encoding, so it too must give the same bytes as
    // the direct one.
    const bool viaShiftJisSame =
        ShiftJisToEucJp(Utf16ToShiftJis(c.japanese16)) == Utf16ToEucJp(c.japanese16);
    std::printf("output equals the Shift_JIS way's: EUC-JP encoding %s\n",
                viaShiftJisSame ? "yes" : "NO");
    ok = ok && viaShiftJisSame;
    const QString q =
        QString::fromUtf8(c.utf8Ja->whole.data(), static_cast<qsizetype>(c.utf8Ja->whole.size()));
    // The sizes are compared first, so memcmp never reads past the shorter text. The UTF-8 came
    // from our own encoder, so this also shows that Qt reads it back as the text we began with.
    const bool qtSame = q.size() == static_cast<qsizetype>(c.japanese16.size()) &&
                        std::memcmp(q.utf16(), c.japanese16.data(), c.japanese16.size() * 2) == 0;
    std::printf("output equals Qt's:    %-24s %s\n", "UTF-8 decoding (Japanese)",
                qtSame ? "yes" : "NO");
    std::printf(
        "input sizes: Shift_JIS %zu, EUC-JP %zu, UTF-16 Japanese %zu, UTF-8 Thai %zu, "
        "UTF-8 Japanese %zu, UTF-8 ASCII %zu bytes\n",
        c.sjis->Bytes(), c.euc->Bytes(), c.utf16Ja->Bytes(), c.utf8Th->Bytes(), c.utf8Ja->Bytes(),
        c.utf8Ascii->Bytes());
    if (!ok || !qtSame) throw std::runtime_error("outputs differ");
}

// --- Detection past leading ASCII ---

// A file of kTargetBytes: ASCII lines up to nine tenths, then EUC-JP Japanese; removed at exit.
class LateOnsetFile {
  public:
    LateOnsetFile() {
        // The process number keeps runs at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("quenra-bench-detect-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        path_ = dir_ / "late-onset.txt";
        const std::string line = "plain ASCII before the Japanese text, one line after another\n";
        std::string ascii;
        while (ascii.size() < kTargetBytes / 10 * 9) ascii += line;
        const std::string& euc = TheCorpus().euc->whole;
        // The ASCII ends on a whole line, a little past nine tenths, and the Japanese fills up
        // what is left. For 1,048,576 bytes that is 15,471 lines of 61 bytes, 943,731 in all,
        // leaving 104,845. The inner minimum keeps the unsigned subtraction from wrapping around.
        const std::size_t rest = kTargetBytes - std::min(kTargetBytes, ascii.size());
        std::ofstream out(path_, std::ios::binary);
        out << ascii << std::string_view(euc).substr(0, std::min(rest, euc.size()));
        // Closed before the size is asked for, as bytes still in the stream's buffer wouldn't be
        // counted.
        out.close();
        asciiBytes_ = ascii.size();
        bytes_ = std::filesystem::file_size(path_);
    }
    ~LateOnsetFile() {
        // The error code overload is used so that a failed removal doesn't throw out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::size_t Bytes() const { return bytes_; }
    std::size_t AsciiBytes() const { return asciiBytes_; }

  private:
    std::filesystem::path dir_, path_;
    std::size_t bytes_ = 0, asciiBytes_ = 0;
};

LateOnsetFile& TheLateOnsetFile() {
    // Written when a detection benchmark first asks for it, so a run that filters those out never
    // makes the file.
    static LateOnsetFile file;
    return file;
}

// Runs `work` on the file; reports bytes per second over the ASCII that detection skips, and
// the milliseconds one gigabyte (10^9 bytes) of it takes.
void RegisterLateOnset(const std::string& name, std::function<void(const LateOnsetFile&)> work) {
    benchmark::RegisterBenchmark(
        name.c_str(),
        [work](benchmark::State& state) {
            // Fetched before the loop, which keeps the writing of the file out of the times.
            const LateOnsetFile& file = TheLateOnsetFile();
            double seconds = 0;
            for (auto _ : state) {
                // Timed by hand as well, because the counter below needs the seconds inside the
                // function.
                const auto start = std::chrono::steady_clock::now();
                work(file);
                seconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            const double perRun = seconds / static_cast<double>(state.iterations());
            state.SetBytesProcessed(
                static_cast<std::int64_t>(state.iterations() * file.AsciiBytes()));
            // Seconds to milliseconds, then scaled from the ASCII bytes to 10^9. A run of 0.02 s
            // over 100,000,000 bytes gives 200 ms per gigabyte.
            state.counters["per_GB_ms"] =
                perRun * 1e3 * 1e9 / static_cast<double>(file.AsciiBytes());
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

void RegisterDetection() {
    RegisterLateOnset("DetectLateOnset/quenra/file", [](const LateOnsetFile& file) {
        const Detection d = DetectEncoding(file.Path());
        // A wrong answer might come from stopping early and would look fast, so it ends the
        // program instead of giving a figure.
        if (d.encoding != DetectedEncoding::EucJp) throw std::runtime_error("not EUC-JP");
        benchmark::DoNotOptimize(d);
    });
    // The baseline reads up to the same place in the same pieces, and looks at nothing.
    RegisterLateOnset("DetectLateOnset/read/file", [](const LateOnsetFile& file) {
        std::ifstream stream(file.Path(), std::ios::binary);
        ByteStream in(stream);
        std::size_t total = 0;
        // Whole pieces are counted, so the total can pass the limit by part of one. The empty
        // piece ends the loop when the file is shorter than the sum.
        while (total < file.AsciiBytes() + kDetectionSampleLimit) {
            const auto chunk = in.Peek();
            if (chunk.empty()) break;
            total += chunk.size();
            in.Skip(chunk.size());
        }
        benchmark::DoNotOptimize(total);
    });
}

// Collects the median CPU time of every benchmark and prints baseline / ours per task at the
// end.  CPU time, because the wall clock of a shared machine counts other processes' turns.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The base class still prints its usual table; this override only picks values out of the
        // same runs.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-30s %-13s %s\n", "task", "baseline",
                    "baseline CPU time / ours (median of 3)");
        for (const auto& [name, ours] : times_) {
            // "Utf8DecodeThai/quenra/lines" has the match at 14, so the task is "Utf8DecodeThai"
            // and the mode, 8 characters further on, is "lines". Names without the match are
            // baselines and are met in the inner loop.
            const auto slash = name.find("/quenra/");
            if (slash == std::string::npos) continue;
            const std::string task = name.substr(0, slash), mode = name.substr(slash + 8);
            for (const auto& [other, theirs] : times_) {
                // The slash after the task matters: without it ShiftJisDecode would also take in
                // the runs of ShiftJisDecodeKeepingCodes.
                if (other.rfind(task + "/", 0) != 0 || other == name) continue;
                // Only the same mode is compared, lines with lines and whole with whole. The
                // length is tested first so that the subtraction can't wrap around.
                if (other.size() < mode.size() || other.substr(other.size() - mode.size()) != mode)
                    continue;
                // What stands between the task and the mode, less the two slashes.
                // "Utf8DecodeThai/iconv/lines" has 26 characters, and 26 - 14 - 5 - 2 leaves the 5
                // of "iconv".
                const std::string impl =
                    other.substr(task.size() + 1, other.size() - task.size() - mode.size() - 2);
                std::printf("%-30s %-13s %.2f\n", (task + " " + mode).c_str(), impl.c_str(),
                            theirs / ours);
            }
        }
    }

  private:
    // Median per full name, in milliseconds as all the benchmarks here are registered with that
    // unit, so the two sides of a ratio match.
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Comes before the agreement check, so a mistyped flag ends the program before the large
    // inputs are generated.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Has to come before the runs: it throws on a difference and nothing here catches that, so no
    // speeds are printed for outputs that disagree.
    CheckAgreement();
    RegisterAll();
    RegisterDetection();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
