// UTF-8 <-> UTF-16: edge cases, the maximal-subpart
// rule against an independent statement of well-formed UTF-8, exhaustive round trips and the
// output bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "encoding/Unicode.h"
#include "encoding/Utf.h"

#include "TextShow.h"

namespace quenra {
namespace {

using test::Hex;

// The strings are std::string and std::u16string rather than plain literals, so a case can carry a
// zero unit by giving its length. The name only labels a failure.
struct EncodeCase {
    const char* name;
    std::u16string in;
    std::string out;
};

// A hex escape takes every hex digit that follows it, so a letter from a to f after one must be
// written as an escape too: the b after U+1F600 is \x62, while z can stand as itself. Several rows
// sit on the two sides of a length change, as U+07FF gives DF BF and U+0800 gives E0 A0 80.
const EncodeCase kEncodeCases[] = {
    {"empty", u"", ""},
    {"Thai ko kai", u"\u0E01", "\xE0\xB8\x81"},
    {"U+007F", u"\u007F", "\x7F"},
    {"U+0080", u"\u0080", "\xC2\x80"},
    {"U+07FF", u"\u07FF", "\xDF\xBF"},
    {"U+0800", u"\u0800", "\xE0\xA0\x80"},
    {"U+FFFF", u"\uFFFF", "\xEF\xBF\xBF"},
    {"CR LF and controls pass", u"a\r\nb\x01\x1A", "a\r\nb\x01\x1A"},
    {"zero unit is a character", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    {"no mark is written", u"\uFEFFx", "\xEF\xBB\xBFx"},
    {"ASCII blocks and tails", u"abcdefghi\u00E9jk", "abcdefghi\xC3\xA9jk"},
    // A surrogate pair is one character, so nothing outside the BMP is lost.
    {"pair U+1F600", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"pair U+10000", u"\U00010000", "\xF0\x90\x80\x80"},
    {"pair U+10FFFF", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    {"pair between ASCII", u"a\U0001F600b", "a\xF0\x9F\x98\x80\x62"},
    // An unpaired surrogate becomes U+FFFD.
    {"lone high at end", u"a\xD83D", "a\xEF\xBF\xBD"},
    {"lone low", u"\xDE00", "\xEF\xBF\xBD"},
    {"low then high", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"high high low", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    {"high then ASCII", u"\xD83Dz", "\xEF\xBF\xBDz"},
};

TEST(Utf16ToUtf8, Cases) {
    for (const auto& c : kEncodeCases) {
        EXPECT_EQ(Hex(Utf16ToUtf8(c.in)), Hex(c.out)) << c.name;
        // The buffer form returns the count and writes no more than that.
        std::vector<char> buf(c.in.size() * kUtf8BytesPerUnit + 1, '#');
        // The span holds exactly kUtf8BytesPerUnit bytes for each unit, the least that the buffer
        // form accepts. For the empty case it is an empty span.
        const std::size_t n = Utf16ToUtf8(c.in, std::span(buf).first(buf.size() - 1));
        EXPECT_EQ(n, c.out.size()) << c.name;
        // Only the first n bytes are output; the rest of the buffer is still fill, so the
        // comparison has to stop there.
        EXPECT_EQ(std::string(buf.data(), n), c.out) << c.name;
    }
}

// No expected output has more units than its input has bytes, and the buffer in the test below is
// sized by that.
struct DecodeCase {
    const char* name;
    std::string in;
    std::u16string out;
};

// The number of U+FFFD shows where a malformed sequence was given up. After E0 the second byte
// must be A0 to BF, so E0 80 80 fails at once and gives three marks, one per byte. F0 9F 98 is a
// good start of a four-byte sequence, so when 61 cuts it the three bytes give one mark and the a
// survives.
const DecodeCase kDecodeCases[] = {
    {"empty", "", u""},
    {"CR dropped, LF kept", "\x41\x0D\x0A\x42", u"A\nB"},
    {"lone CR dropped", "a\rb", u"ab"},
    {"CR inside an ASCII block", "abcdefg\rhijklmnop\r", u"abcdefghijklmnop"},
    {"Thai ko kai", "\xE0\xB8\x81", u"\u0E01"},
    {"two-byte", "\xC3\xA9", u"\u00E9"},
    {"mark kept as a character", "\xEF\xBB\xBF\x61", u"\uFEFFa"},
    {"zero byte is a character", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    // Four-byte sequences give a surrogate pair.
    {"U+1F600", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"U+10000", "\xF0\x90\x80\x80", u"\U00010000"},
    {"U+10FFFF", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    // Malformed input gives U+FFFD per maximal subpart and swallows nothing.
    {"Latin-1 e acute among ASCII", "caf\xE9 au", u"caf\uFFFD au"},
    {"overlong C1 81 (arithmetically U+0041)", "\xC1\x81", u"\uFFFD\uFFFD"},
    {"overlong C0 80 (arithmetically a zero unit)", "\xC0\x80", u"\uFFFD\uFFFD"},
    {"overlong E0 80 80", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"overlong F0 80 80 80", "\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogates (CESU)", "\xED\xA0\xBD\xED\xB8\x80",
     u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"F5 to FF never lead", "\xF5\xF8\xFC\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"stray continuations", "\x80\xBF\x61", u"\uFFFD\uFFFDa"},
    {"three-byte cut by ASCII", "\xE2\x82\x61", u"\uFFFDa"},
    {"three-byte cut by the end", "a\xE2\x82", u"a\uFFFD"},
    {"four-byte cut by ASCII", "\xF0\x9F\x98\x61", u"\uFFFDa"},
    {"four-byte cut after two", "\xF0\x9F\x61\x62", u"\uFFFDab"},
    {"two-byte cut by a lead", "\xC3\xE0\xB8\x81", u"\uFFFD\u0E01"},
    {"lead then CR LF", "\xE0\r\n", u"\uFFFD\n"},
    // The example of Unicode chapter 3 (U+FFFD substitution of maximal subparts).
    {"Unicode example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
};

TEST(Utf8ToUtf16, Cases) {
    for (const auto& c : kDecodeCases) {
        EXPECT_EQ(Hex(Utf8ToUtf16(c.in)), Hex(c.out)) << c.name;
        // The extra unit past the span is a guard: it must still be # after the call, which shows
        // that decoding stays within one unit per input byte.
        std::vector<char16_t> buf(c.in.size() + 1, u'#');
        // The report is made anew for each case because its count adds up over calls.
        DecodeReport report;
        const std::size_t n = Utf8ToUtf16(c.in, std::span(buf).first(c.in.size()), &report);
        EXPECT_EQ(n, c.out.size()) << c.name;
        EXPECT_EQ(buf[c.in.size()], u'#') << c.name;
        // No case spells U+FFFD itself, so each one in the output is a replacement.
        const std::size_t first = c.out.find(kReplacementCharacter);
        // The count is of replacements and not of bad bytes: E2 82 61 has two bad bytes but counts
        // one.
        EXPECT_EQ(report.count, static_cast<std::size_t>(
                                    std::count(c.out.begin(), c.out.end(), kReplacementCharacter)))
            << c.name;
        // The position is an index into the output units, 3 for the case with caf before the bad
        // byte. With no replacement there is no position to compare, so nothing is asked of
        // firstUnit.
        if (first != std::u16string::npos) {
            EXPECT_EQ(report.firstUnit, first) << c.name;
        }
    }
}

TEST(Utf8ToUtf16, AReplacementCharacterInTheBytesIsNoReplacement) {
    char16_t out[8];
    DecodeReport report;
    // The first three bytes are a well-formed U+FFFD and must not be counted; only FF is replaced,
    // behind U+FFFD and a, at unit 2. The literal is split so that the a does not become part of
    // the escape \xBD.
    EXPECT_EQ(Utf8ToUtf16("\xEF\xBF\xBD"
                          "a\xFF",
                          out, &report),
              3u);
    EXPECT_EQ(report.count, 1u);
    EXPECT_EQ(report.firstUnit, 2u);
    Utf8ToUtf16("\xFF", out, &report);
    EXPECT_EQ(report.count, 2u) << "a report adds up over calls";
    // In the second call the bad byte gives unit 0 of its own output, yet the position of the
    // first replacement ever reported stays.
    EXPECT_EQ(report.firstUnit, 2u);
}

TEST(Utf8ToUtf16, CountOfACrLfLineLeavesOutTheCr) {
    char16_t out[4];
    EXPECT_EQ(Utf8ToUtf16("\x41\x0D\x0A\x42", out), 3u);
}

// Unlike the way to UTF-8, no surrogate is replaced and no mark is added, so nine units always
// give eighteen bytes. U+0E01 is 01 0E in little endian and 0E 01 in big endian. The lengths are
// given because the text holds a zero unit.
TEST(Utf16ToUtf16Bytes, BothOrdersUnitByUnit) {
    // A pair, a lone high and a lone low surrogate, a zero unit, a mark: every unit as it is.
    const std::u16string text(u"A\u0E01\U0001F600\xD800x\xDFFF\0\uFEFF", 9);
    const std::string le("A\0\x01\x0E\x3D\xD8\x00\xDE\x00\xD8x\0\xFF\xDF\0\0\xFF\xFE", 18);
    const std::string be("\0A\x0E\x01\xD8\x3D\xDE\x00\xD8\x00\0x\xDF\xFF\0\0\xFE\xFF", 18);
    EXPECT_EQ(Hex(Utf16ToUtf16Bytes(text, ByteOrder::LittleEndian)), Hex(le));
    EXPECT_EQ(Hex(Utf16ToUtf16Bytes(text, ByteOrder::BigEndian)), Hex(be));
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian})
        EXPECT_EQ(Utf16ToUtf16Bytes({}, order, {}), 0u) << "nothing into no buffer";
    // Three bytes hold one unit and a half: two units need four and are refused, one unit needs
    // two and fits.
    std::array<char, 3> small{};
    EXPECT_THROW(Utf16ToUtf16Bytes(u"ab", ByteOrder::LittleEndian, small), std::length_error);
    EXPECT_EQ(Utf16ToUtf16Bytes(u"a", ByteOrder::BigEndian, small), 2u);
}

// The size is checked against the worst case before the real output is known. Two units may need
// six bytes, so five are refused although "ab" would fill only two. A caller must therefore size
// the buffer by the bound and not by the text it expects.
TEST(UtfTransforms, TooSmallBuffersAreRefused) {
    std::array<char, 5> bytes{};
    std::array<char16_t, 2> units{};
    EXPECT_THROW(Utf16ToUtf8(u"ab", bytes), std::length_error);
    EXPECT_NO_THROW(Utf16ToUtf8(u"a", bytes));
    EXPECT_THROW(Utf8ToUtf16("abc", units), std::length_error);
    EXPECT_NO_THROW(Utf8ToUtf16("ab", units));
}

// --- An independent statement of well-formed UTF-8: Unicode table 3-7. ---

struct WellFormedRow {
    // Both ends of a range are inclusive, and index k is the range of byte k of the sequence.
    // Entries from length on are zero and are not read.
    unsigned char lo[4];
    unsigned char hi[4];
    int length;
};

// No two rows share a lead byte, and the second byte carries the special limits: E0 from A0 and F0
// from 90 keep out overlong forms, ED up to 9F keeps out surrogates, F4 up to 8F keeps out values
// above U+10FFFF. C0, C1 and F5 to FF are in no row, so they match nothing.
constexpr WellFormedRow kTable37[] = {
    {{0x00}, {0x7F}, 1},
    {{0xC2, 0x80}, {0xDF, 0xBF}, 2},
    {{0xE0, 0xA0, 0x80}, {0xE0, 0xBF, 0xBF}, 3},
    {{0xE1, 0x80, 0x80}, {0xEC, 0xBF, 0xBF}, 3},
    {{0xED, 0x80, 0x80}, {0xED, 0x9F, 0xBF}, 3},
    {{0xEE, 0x80, 0x80}, {0xEF, 0xBF, 0xBF}, 3},
    {{0xF0, 0x90, 0x80, 0x80}, {0xF0, 0xBF, 0xBF, 0xBF}, 4},
    {{0xF1, 0x80, 0x80, 0x80}, {0xF3, 0xBF, 0xBF, 0xBF}, 4},
    {{0xF4, 0x80, 0x80, 0x80}, {0xF4, 0x8F, 0xBF, 0xBF}, 4},
};

// Decodes by looking for the longest prefix of a well-formed sequence at each position.
std::u16string ReferenceDecode(std::string_view s) {
    std::u16string out;
    std::size_t i = 0;
    while (i < s.size()) {
        // best is the number of bytes matched by the row that got furthest, and complete tells
        // whether that was the row's whole length.
        int best = 0;
        bool complete = false;
        for (const auto& row : kTable37) {
            int k = 0;
            // The test against the end comes before the byte is read, so a sequence cut by the end
            // of the input just stops matching.
            while (k < row.length && i + k < s.size() &&
                   static_cast<unsigned char>(s[i + k]) >= row.lo[k] &&
                   static_cast<unsigned char>(s[i + k]) <= row.hi[k])
                ++k;
            if (k > best) {
                best = k;
                complete = k == row.length;
            }
        }
        // An unfinished match is one maximal subpart and gives one U+FFFD. For E2 82 61 best is 2,
        // so decoding goes on at 61. A byte that no row accepts has best 0 and is skipped alone;
        // without that 1 the loop would never end.
        if (!complete) {
            out += u'\uFFFD';
            i += best > 0 ? best : 1;
            continue;
        }
        char32_t c = static_cast<unsigned char>(s[i]);
        // The shift leaves the payload bits of the lead byte: 1F for two bytes, 0F for three, 07
        // for four. A single byte is left alone, as the mask would cut off one of its seven bits.
        // E0 B8 81 gives 0, then 38, then E01.
        if (best > 1) c &= (0x7F >> best);
        for (int k = 1; k < best; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // CR is consumed but adds nothing, because the decoder under test drops it as well.
        if (c == 0x0D) {
        } else if (c >= 0x10000) {
            // U+1F600 less 0x10000 is F600; its upper ten bits are 3D and give D83D, its lower ten
            // are 200 and give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += best;
    }
    return out;
}

TEST(Utf8ToUtf16, AgreesWithTable37OnEveryOneAndTwoByteInput) {
    int misses = 0;
    for (int a = 0; a < 256; ++a) {
        // The value -1 stands for no second byte, so the one-byte inputs run through the same
        // loop.
        for (int b = -1; b < 256; ++b) {
            std::string s(1, static_cast<char>(a));
            if (b >= 0) s += static_cast<char>(b);
            const auto got = Utf8ToUtf16(s);
            const auto want = ReferenceDecode(s);
            // The counter goes up only on a mismatch, and only the first 19 are printed, so a
            // broken decoder does not flood the log. The check after the loops still sees the full
            // number.
            if (got != want && ++misses < 20)
                ADD_FAILURE() << Hex(s) << ": " << Hex(got) << "!= " << Hex(want);
        }
    }
    EXPECT_EQ(misses, 0);
}

TEST(Utf8ToUtf16, AgreesWithTable37OnBoundaryBytesUpToFourLong) {
    // The bytes at and next to every range boundary of table 3-7, in every order.
    const std::vector<unsigned char> alphabet = {
        0x00, 0x0D, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
        0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    int misses = 0;
    std::string s(4, '\0');
    // With 26 bytes this makes 456976 inputs. All are four bytes long, but shorter sequences, and
    // sequences cut by another byte or by the end, occur within them.
    for (unsigned char a : alphabet)
        for (unsigned char b : alphabet)
            for (unsigned char c : alphabet)
                for (unsigned char d : alphabet) {
                    s = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                         static_cast<char>(d)};
                    const auto got = Utf8ToUtf16(s);
                    const auto want = ReferenceDecode(s);
                    if (got != want && ++misses < 20)
                        ADD_FAILURE() << Hex(s) << ": " << Hex(got) << "!= " << Hex(want);
                }
    EXPECT_EQ(misses, 0);
}

TEST(Utf8ToUtf16, AgreesWithTable37OnRandomBytesWithinTheBound) {
    // The seed is fixed, so a failing round comes back on the next run.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> byte(0, 255), len(0, 40);
    std::vector<char16_t> buf;
    for (int round = 0; round < 100000; ++round) {
        std::string s(len(rng), '\0');
        // The first draw chooses between ASCII and a byte with the high bit, the second gives the
        // value. Half of the bytes are thus leads, continuations or invalid ones.
        for (char& ch : s)
            ch = static_cast<char>(byte(rng) < 128 ? byte(rng) & 0x7F : 0x80 | byte(rng));
        buf.assign(s.size(), 0);
        const std::size_t n = Utf8ToUtf16(s, buf);  // one unit per byte is always enough
        ASSERT_EQ(std::u16string(buf.data(), n), ReferenceDecode(s)) << Hex(s);
    }
}

// The argument must be a scalar value: a surrogate is not caught here and would come out as three
// bytes, so callers replace or skip it first. For U+1F600 the four steps give F0, 80|1F = 9F,
// 80|18 = 98 and 80.
std::string ReferenceEncode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

TEST(Utf16ToUtf8, RandomUnitsAgainstAReferenceWithinTheBound) {
    std::mt19937 rng(7);
    // Units from every class: ASCII, two- and three-byte, both surrogate halves.
    const char16_t classes[][2] = {{0x0000, 0x007F}, {0x0080, 0x07FF}, {0x0800, 0xD7FF},
                                   {0xD800, 0xDBFF}, {0xDC00, 0xDFFF}, {0xE000, 0xFFFF}};
    // Choosing the class before the value makes about a third of the units surrogates, where an
    // even draw over all units would give one in 32. Pairs and broken pairs are therefore
    // frequent.
    std::uniform_int_distribution<int> pick(0, 5), len(0, 30);
    std::vector<char> buf;
    for (int round = 0; round < 100000; ++round) {
        std::u16string units(len(rng), u'\0');
        for (char16_t& u : units) {
            const auto& c = classes[pick(rng)];
            u = static_cast<char16_t>(std::uniform_int_distribution<int>(c[0], c[1])(rng));
        }
        std::string want;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char32_t u = units[i];
            // A high surrogate counts as half of a pair only if a low one follows, and the bound
            // is tested before that unit is read. In D83D D83D DE00 the first is replaced and the
            // second is looked at afresh.
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] <= 0xDFFF) {
                // The increment consumes the low half, so the loop does not meet it again as a
                // lone surrogate. D83D DE00 gives 10000 + F400 + 200 = 1F600.
                want += ReferenceEncode(0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
            } else {
                want += ReferenceEncode(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
            }
        }
        buf.assign(units.size() * kUtf8BytesPerUnit, 0);
        const std::size_t n = Utf16ToUtf8(units, buf);
        ASSERT_EQ(std::string(buf.data(), n), want) << Hex(units);
    }
}

// --- Exhaustive round trips ---

TEST(UtfRoundTrip, EveryBmpScalarThroughUtf8AndBack) {
    int misses = 0;
    std::u16string all;
    // The counter is wider than a unit: a char16_t would wrap to 0 after FFFF and the loop would
    // not end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::u16string unit(1, static_cast<char16_t>(c));
        const std::string bytes = Utf16ToUtf8(unit);
        const std::u16string back = Utf8ToUtf16(bytes);
        const std::u16string want = c == 0x0D ? u"" : unit;  // CR is dropped when reading
        // The bytes are also compared with the reference, since an encoder and a decoder with the
        // same mistake would still agree in a round trip.
        if ((bytes != ReferenceEncode(c) || back != want) && ++misses < 20)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": " << Hex(bytes);
        // Leaving out CR lets the whole text be compared for equality after the loop.
        if (c != 0x0D) all += unit;
    }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(all)), all) << "the whole plane in one piece";
}

TEST(UtfRoundTrip, EverySupplementaryScalarThroughUtf8AndBack) {
    int misses = 0;
    std::u16string pair(2, u'\0');
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        // The last value, 10FFFF, leaves FFFFF after the subtraction and gives DBFF DFFF, the end
        // of both surrogate ranges.
        pair[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        pair[1] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        const std::string bytes = Utf16ToUtf8(pair);
        if ((bytes != ReferenceEncode(c) || Utf8ToUtf16(bytes) != pair) && ++misses < 20)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(misses, 0);
}

TEST(UtfTransforms, WorstCaseOutputsFitTheBounds) {
    // Three bytes per unit: units from U+0800 up and lone surrogates.
    std::u16string wide;
    // A low surrogate cannot begin a pair and no high one comes before it here, so each is
    // replaced by U+FFFD, which takes three bytes just as U+0E01 does.
    for (int i = 0; i < 1000; ++i) wide += (i % 3 == 0) ? u'\xDC00' : u'\x0E01';
    std::vector<char> bytes(wide.size() * kUtf8BytesPerUnit);
    EXPECT_EQ(Utf16ToUtf8(wide, bytes), bytes.size());
    // One unit per byte: ASCII and lone bad bytes; a four-byte sequence takes two units.
    const std::string narrow =
        std::string(100, 'a') + std::string(100, '\xFF') + "\xF0\x9F\x98\x80";
    std::vector<char16_t> units(narrow.size());
    // The 204 bytes give 100 letters, 100 replacements and one pair, so 202 units.
    EXPECT_EQ(Utf8ToUtf16(narrow, units), 202u);
}

// --- Cutting pieces without splitting characters ---

TEST(CompletePrefix, Utf8Cases) {
    struct Case {
        std::string in;
        std::size_t keep;
    };
    // Only an ending that later bytes could still complete is held back: E0 A0 may become a
    // character, but E0 80, ED A0 and F4 90 cannot, so they are kept and decoded as malformed now.
    // Stray continuations, C0 and FF are kept for the same reason.
    const Case cases[] = {
        {"", 0},
        {"a", 1},
        {"\xC3", 0},
        {"a\xC3", 1},
        {"\xC3\xA9", 2},
        {"\xE0", 0},
        {"a\xE0\xA0", 1},
        {"a\xE0\x80", 3},
        {"\xED\xA0", 2},
        {"\xF0\x9F\x98", 0},
        {"\xF0\x9F\x98\x80", 4},
        {"\xF4\x90", 2},
        {"\x80", 1},
        {"\xBF\xBF\xBF", 3},
        {"\xFF", 1},
        {"\xC0", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(CompleteUtf8Prefix(c.in), c.keep) << Hex(c.in);
}

TEST(CompletePrefix, PiecesDecodeLikeTheWhole) {
    // The text has characters of one to four bytes, a CR LF and a malformed end, so the cuts fall
    // inside each kind.
    const std::string text = Utf16ToUtf8(u"a\u00E9\u0E01\U0001F600b\u3042\r\nz") + "\xE0\xFF";
    const std::u16string whole = Utf8ToUtf16(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const std::size_t keep = CompleteUtf8Prefix(std::string_view(text).substr(0, cut));
        // The second piece starts at keep and not at cut, so the bytes held back are decoded
        // together with those that follow.
        EXPECT_EQ(Utf8ToUtf16(text.substr(0, keep)) + Utf8ToUtf16(text.substr(keep)), whole)
            << "cut " << cut;
    }
    const std::u16string units = u"a\U0001F600\u0E01\U0010FFFF";
    const std::string encoded = Utf16ToUtf8(units);
    for (std::size_t cut = 0; cut <= units.size(); ++cut) {
        // A cut between the halves of a pair must leave the high one for the next piece; otherwise
        // each half would be encoded as U+FFFD.
        const std::size_t keep = CompleteUtf16Prefix(std::u16string_view(units).substr(0, cut));
        EXPECT_EQ(Utf16ToUtf8(units.substr(0, keep)) + Utf16ToUtf8(units.substr(keep)), encoded)
            << "cut " << cut;
    }
}

}  // namespace
}  // namespace quenra
