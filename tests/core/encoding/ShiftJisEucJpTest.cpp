// Shift_JIS and EUC-JP conversions: edge cases, EUC-JP files that must save back as they
// were, exhaustive round trips over the tables, and the cut points for pieces.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "encoding/CodeTables.h"
#include "encoding/ShiftJisEucJp.h"

#include "TextShow.h"

namespace quenra {
namespace {

using test::Hex;

// A code below 0x100 becomes one byte, a larger one two bytes with the high byte first: 0x82A0
// gives 82 A0. Code 0 gives a string of one zero byte, not an empty one, because the length is
// passed explicitly.
std::string Bytes(std::uint16_t code) {
    if (code < 0x100) return std::string(1, static_cast<char>(code));
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The strings carry their own lengths, so a case may hold a zero byte, but then it must pass the
// length itself: a plain literal would end at the first zero. The Shift_JIS to EUC-JP table reuses
// this type with one EUC-JP byte in each unit of out.
struct DecodeCase {
    const char* name;
    std::string in;
    std::u16string out;
};

// A lead with an invalid second byte uses up only itself, so 81 20 41 gives a square, a space and
// A. A well-formed pair with no character, such as F0 40, uses up both bytes for one square.
// U+25A1 is also what the real code 81 A0 decodes to, so a square in the output doesn't by itself
// prove bad input.
const DecodeCase kShiftJisDecodeCases[] = {
    {"hiragana a", "\x82\xA0", u"\u3042"},
    {"code page 932 backslash cell", "\x81\x5F", u"\uFF3C"},
    {"0x5C is the backslash", "\x5C", u"\\"},
    {"0x7E is the tilde", "\x7E", u"~"},
    {"half-width katakana a", "\xB1", u"\uFF71"},
    {"0x80 alone", "\x80", u"\u25A1"},
    {"0xA0 and 0xFD-0xFF alone", "\xA0\xFD\xFE\xFF", u"\u25A1\u25A1\u25A1\u25A1"},
    {"lead without a valid second byte stands alone", "\x81\x20\x41", u"\u25A1 A"},
    {"second byte 0x7F is not valid", "\x81\x7F", u"\u25A1\u007F"},
    {"lead as the last byte", "a\x82", u"a\u25A1"},
    {"user-defined area", "\xF0\x40", u"\u25A1"},
    {"unassigned cell", "\x85\x40", u"\u25A1"},
    {"white square itself", "\x81\xA0", u"\u25A1"},
    {"ASCII block then kanji", "abcdefgh\x88\x9F", u"abcdefgh\u4E9C"},
    {"CR LF pass", "a\r\nb", u"a\r\nb"},
    {"zero byte", std::string("\0\x82\xA0", 3), std::u16string(u"\0\u3042", 2)},
};

TEST(ShiftJisToUtf16, Cases) {
    for (const auto& c : kShiftJisDecodeCases) {
        EXPECT_EQ(Hex(ShiftJisToUtf16(c.in)), Hex(c.out)) << c.name;
        // One unit per input byte is enough room, since no byte yields more than one unit. The
        // string overload has already checked the contents, so only the returned count is compared
        // here.
        std::vector<char16_t> buf(c.in.size());
        EXPECT_EQ(ShiftJisToUtf16(c.in, buf), c.out.size()) << c.name;
    }
}

// Unlike in Shift_JIS, a lead takes the next byte whatever it is: A4 41 is one square and the A is
// gone. 0x8F takes three bytes only when two EUC bytes follow. In 8F A1 41 they don't, so 8F A1 is
// one square and 41 stays A. A lone lead at the end yields nothing, yet 8F A1 at the end is a
// finished pair and yields a square.
const DecodeCase kEucJpDecodeCases[] = {
    {"hiragana a", "\xA4\xA2", u"\u3042"},
    {"half-width katakana a", "\x8E\xB1", u"\uFF71"},
    {"katakana zo", "\xA5\xBC", u"\u30BC"},
    {"overline (a JIS override)", "\xA1\xB1", u"\u203E"},
    {"wave dash (a JIS override)", "\xA1\xC1", u"\u301C"},
    {"a lead swallows the ASCII after it", "\xA4\x41", u"\u25A1"},
    {"NEC row 13 is not in the table", "\xAD\xA1", u"\u25A1"},
    {"row 0xF9 is not in the table", "\xF9\xA1", u"\u25A1"},
    {"0xA2AF", "\xA2\xAF", u"\uFF07"},
    {"lead as the last byte gives nothing", "a\xA4", u"a"},
    {"JIS X 0212 breve", "\x8F\xA2\xAF", u"\u02D8"},
    {"JIS X 0212 last kanji", "\x8F\xED\xE3", u"\u9FA5"},
    {"JIS X 0212 numero sign among ASCII", "a\x8F\xA2\xF1z", u"a\u2116z"},
    {"JIS X 0212 tilde", "\x8F\xA2\xB7", u"~"},
    {"JIS X 0212 empty cell gives one square for three bytes", "\x8F\xA1\xA1\x61", u"\u25A1a"},
    {"0x8F not followed by two EUC bytes pairs as usual", "\x8F\xA1\x41", u"\u25A1A"},
    {"0x8F at the end", "a\x8F", u"a"},
    {"0x8F and one byte at the end", "\x8F\xA1", u"\u25A1"},
    {"ASCII block then kanji", "abcdefgh\xB0\xA1", u"abcdefgh\u4E9C"},
};

TEST(EucJpToUtf16, Cases) {
    for (const auto& c : kEucJpDecodeCases) {
        EXPECT_EQ(Hex(EucJpToUtf16(c.in)), Hex(c.out)) << c.name;
        std::vector<char16_t> buf(c.in.size());
        EXPECT_EQ(EucJpToUtf16(c.in, buf), c.out.size()) << c.name;
    }
}

// In the first table that uses this type, euc is what ShiftJisToEucJp makes of sjis. In the second
// it is what Utf16ToEucJp writes directly. The two can differ for the same character: U+2460 is AD
// A1 by way of Shift_JIS but A2 A2 directly.
struct EncodeCase {
    const char* name;
    std::u16string in;
    std::string sjis;
    std::string euc;
};

// Characters without a code become the white square, 81 A0 in Shift_JIS and A2 A2 in EUC-JP. This
// works per UTF-16 unit, so U+1F600, which is two surrogates, becomes two squares.
const EncodeCase kEncodeCases[] = {
    {"empty", u"", "", ""},
    {"hiragana a and A", u"\u3042A", "\x82\xA0\x41", "\xA4\xA2\x41"},
    {"half-width katakana a", u"\uFF71", "\xB1", "\x8E\xB1"},
    {"Thai ko kai has no code", u"\u0E01", "\x81\xA0", "\xA2\xA2"},
    {"surrogates have no code, one square each", u"\U0001F600", "\x81\xA0\x81\xA0",
     "\xA2\xA2\xA2\xA2"},
    {"ideographic space", u"\u3000", "\x81\x40", "\xA1\xA1"},
    {"first kanji", u"\u4E9C", "\x88\x9F", "\xB0\xA1"},
    {"a level-2 kanji", u"\u6F3E", "\xE0\x40", "\xDF\xA1"},
    {"CR LF", u"a\r\nb", "a\r\nb", "a\r\nb"},
    {"a piece of half-width katakana is written in full", u"\uFF71\uFF72\uFF73\uFF74\uFF75",
     "\xB1\xB2\xB3\xB4\xB5", "\x8E\xB1\x8E\xB2\x8E\xB3\x8E\xB4\x8E\xB5"},
    {"NEC row 13 keeps its row", u"\u2460", "\x87\x40", "\xAD\xA1"},
    {"IBM, NEC-selected twin in EUC-JP", u"\u2170", "\xFA\x40", "\xFC\xF1"},
    {"IBM, the EUC-JP table's own cell", u"\uFF07", "\xFA\x56", "\xA2\xAF"},
    // The nine JIS characters of the EUC-JP table go to their JIS X 0208 cells, so that an
    // EUC-JP file saves back as it was.
    {"overline", u"\u203E", "\x81\x50", "\xA1\xB1"},
    {"em dash", u"\u2014", "\x81\x5C", "\xA1\xBD"},
    {"wave dash", u"\u301C", "\x81\x60", "\xA1\xC1"},
    {"double vertical line", u"\u2016", "\x81\x61", "\xA1\xC2"},
    {"minus sign", u"\u2212", "\x81\x7C", "\xA1\xDD"},
    {"yen sign", u"\u00A5", "\x81\x8F", "\xA1\xEF"},
    {"cent sign", u"\u00A2", "\x81\x91", "\xA1\xF1"},
    {"pound sign", u"\u00A3", "\x81\x92", "\xA1\xF2"},
    {"not sign", u"\u00AC", "\x81\xCA", "\xA2\xCC"},
    // ... and their code page 932 twins go to the same cells.
    {"fullwidth tilde", u"\uFF5E", "\x81\x60", "\xA1\xC1"},
    {"fullwidth hyphen-minus", u"\uFF0D", "\x81\x7C", "\xA1\xDD"},
};

// The expected Shift_JIS bytes are checked first and the actual ones are then fed to the second
// conversion, so an error in the first step usually shows up in both expectations.
TEST(Utf16ToShiftJisAndEucJp, Cases) {
    for (const auto& c : kEncodeCases) {
        const std::string sjis = Utf16ToShiftJis(c.in);
        EXPECT_EQ(Hex(sjis), Hex(c.sjis)) << c.name;
        EXPECT_EQ(Hex(ShiftJisToEucJp(sjis)), Hex(c.euc)) << c.name;
        std::vector<char> buf(c.in.size() * kShiftJisBytesPerUnit);
        EXPECT_EQ(Utf16ToShiftJis(c.in, buf), c.sjis.size()) << c.name;
    }
    // The array is larger than the result, so the return value of 3 (two bytes for the hiragana,
    // one for A) can't be mistaken for the size of the buffer.
    char out[8];
    EXPECT_EQ(Utf16ToShiftJis(u"\u3042A", out), 3u) << "returns the number of bytes";
}

// Each lead byte covers two EUC-JP rows: second bytes below 0x9F go to the first row and the rest
// to the second. So ED 40 lands in row 0xF9, and EF FC at the very end of row 0xFE. 81 80 becomes
// A1 E0 rather than A1 E1 because 0x7F is never a second byte and is skipped. A lone 0x80 vanishes
// at the end of the input but gives a square before another byte.
const DecodeCase kShiftJisToEucJpCases[] = {
    // (in: Shift_JIS, out: EUC-JP written as units of one byte each)
    {"82 A0", "\x82\xA0", u"\xA4\xA2"},
    {"81 40", "\x81\x40", u"\xA1\xA1"},
    {"88 9F", "\x88\x9F", u"\xB0\xA1"},
    {"E0 40", "\xE0\x40", u"\xDF\xA1"},
    {"81 80", "\x81\x80", u"\xA1\xE0"},
    {"B1", "\xB1", u"\x8E\xB1"},
    {"ED 40 to row 0xF9", "\xED\x40", u"\xF9\xA1"},
    {"EF FC to row 0xFE", "\xEF\xFC", u"\xFE\xFE"},
    {"a lone last byte is dropped", "a\x82", u"a"},
    {"a lone last 0x80 is dropped", "a\x80", u"a"},
    {"user-defined area", "\xF0\x40", u"\xA2\xA2"},
    {"unassigned IBM cell", "\xFC\x4C", u"\xA2\xA2"},
    {"IBM not sign follows its JIS twin", "\xFA\x54", u"\xA2\xCC"},
    {"0x80 before a byte", "\x80\x41", u"\xA2\xA2\x41"},
    {"lead without a valid second byte", "\x81\x20", u"\xA2\xA2 "},
    {"0xFD-0xFF", "\xFD\xFE\xFF\x61", u"\xA2\xA2\xA2\xA2\xA2\xA2\x61"},
    {"ASCII block", "abcdefghij", u"abcdefghij"},
};

TEST(ShiftJisToEucJp, Cases) {
    for (const auto& c : kShiftJisToEucJpCases) {
        // Each unit of out stands for one byte, so narrowing it gives back the EUC-JP string:
        // u"\xA4\xA2" becomes the bytes A4 A2.
        std::string want;
        for (char16_t u : c.out) want += static_cast<char>(u);
        EXPECT_EQ(Hex(ShiftJisToEucJp(c.in)), Hex(want)) << c.name;
    }
}

// The direct encoder tries more than the route through Shift_JIS can: a character with a JIS X
// 0212 code gets 0x8F and two more bytes. Extension characters found in neither set become A2 A2,
// even where Shift_JIS has a code for them.
const EncodeCase kEucJpEncodeCases[] = {
    // (sjis unused)
    {"empty", u"", "", ""},
    {"ASCII block and tail", u"abcdefg", "", "abcdefg"},
    {"hiragana a", u"\u3042", "", "\xA4\xA2"},
    {"half-width katakana", u"\uFF71\uFF9F", "", "\x8E\xB1\x8E\xDF"},
    {"JIS X 0212 breve", u"\u02D8", "", "\x8F\xA2\xAF"},
    {"JIS X 0212 kanji between JIS X 0208 ones", u"\u4E9C\u4E02\u4E9C", "",
     "\xB0\xA1\x8F\xB0\xA1\xB0\xA1"},
    {"tilde is ASCII", u"~", "", "~"},
    {"code page 932 twin goes to its JIS twin's cell", u"\uFF5E", "", "\xA1\xC1"},
    {"white square", u"\u25A1", "", "\xA2\xA2"},
    {"Thai ko kai has no code", u"\u0E01", "", "\xA2\xA2"},
    {"a pair has no code, a square per unit", u"\U0001F600", "", "\xA2\xA2\xA2\xA2"},
    {"lone surrogate", u"\xDC00", "", "\xA2\xA2"},
    // Code page 932 extensions that EUC-JP does not hold, and one it holds in JIS X 0212.
    {"NEC row 13 circled one", u"\u2460", "", "\xA2\xA2"},
    {"NEC row 13 numero sign is JIS X 0212", u"\u2116", "", "\x8F\xA2\xF1"},
    {"IBM small roman one", u"\u2170", "", "\xA2\xA2"},
    {"IBM kanji in JIS X 0212", u"\u4E28", "", "\x8F\xB0\xA9"},
    {"IBM kanji without JIS X 0212", u"\u9AD9", "", "\xA2\xA2"},
};

TEST(Utf16ToEucJp, Cases) {
    for (const auto& c : kEucJpEncodeCases) {
        EXPECT_EQ(Hex(Utf16ToEucJp(c.in)), Hex(c.euc)) << c.name;
        std::vector<char> buf(c.in.size() * kEucJpBytesPerUnit);
        EXPECT_EQ(Utf16ToEucJp(c.in, buf), c.euc.size()) << c.name;
    }
}

// The encoders demand room for the worst case, not for the actual result. "ab" would come to two
// bytes, which fit in three, but the bounds are 4 bytes for Shift_JIS and for Shift_JIS to EUC-JP,
// and 6 for UTF-16 to EUC-JP. Callers must size buffers with the per-unit constants. The decoders
// need one unit per byte, so 2 here.
TEST(ShiftJisEucJp, TooSmallBuffersAreRefused) {
    char bytes[3];
    char16_t units[1];
    EXPECT_THROW(Utf16ToEucJp(u"ab", bytes), std::length_error);
    EXPECT_THROW(Utf16ToShiftJis(u"ab", bytes), std::length_error);
    EXPECT_THROW(ShiftJisToEucJp("ab", bytes), std::length_error);
    EXPECT_THROW(ShiftJisToUtf16("ab", units), std::length_error);
    EXPECT_THROW(EucJpToUtf16("ab", units), std::length_error);
}

// Each input makes every unit or byte expand as far as it can, and the result must fill the buffer
// exactly. This proves the bounds both sufficient and no larger than needed: a kanji takes 2
// bytes, a half-width katakana byte grows to 2, and a JIS X 0212 kanji takes 3.
TEST(ShiftJisEucJp, WorstCaseOutputsFitTheBounds) {
    std::u16string kanji(500, u'\u4E9C');
    std::vector<char> sjis(kanji.size() * kShiftJisBytesPerUnit);
    ASSERT_EQ(Utf16ToShiftJis(kanji, sjis), sjis.size());
    const std::string katakana(500, '\xB1');
    std::vector<char> euc(katakana.size() * kEucJpBytesPerShiftJisByte);
    EXPECT_EQ(ShiftJisToEucJp(katakana, euc), euc.size());
    // Each 0x80 is replaced separately, so even wholly undecodable input gives no more than one
    // unit per byte.
    const std::string bad(500, '\x80');
    std::vector<char16_t> units(bad.size());
    EXPECT_EQ(ShiftJisToUtf16(bad, units), units.size());
    const std::u16string x0212(500, u'\u9FA5');
    std::vector<char> euc3(x0212.size() * kEucJpBytesPerUnit);
    EXPECT_EQ(Utf16ToEucJp(x0212, euc3), euc3.size());
}

// --- EUC-JP files save back as they were ---

TEST(EucJpRoundTrip, TheNineOverriddenCellsSaveBackToThemselves) {
    // Both ways of saving are checked, through Shift_JIS and directly. For example, A1 C1 is read
    // as U+301C, goes through 81 60 and must come out as A1 C1 again.
    for (const char* euc : {"\xA1\xB1", "\xA1\xBD", "\xA1\xC1", "\xA1\xC2", "\xA1\xDD", "\xA1\xEF",
                            "\xA1\xF1", "\xA1\xF2", "\xA2\xCC"}) {
        const std::u16string text = EucJpToUtf16(euc);
        // A square means the cell was not decoded at all, and the loop stops there rather than
        // report the later mismatches as encoding errors.
        ASSERT_NE(text, u"\u25A1") << Hex(euc);
        EXPECT_EQ(Hex(ShiftJisToEucJp(Utf16ToShiftJis(text))), Hex(euc));
        EXPECT_EQ(Hex(Utf16ToEucJp(text)), Hex(euc));
    }
}

// The merging of twins works one way only. U+301C is written as 81 60, which Shift_JIS reads as
// U+FF5E, so text holding these JIS characters doesn't come back unchanged from a Shift_JIS file,
// although it does from an EUC-JP one.
TEST(EucJpRoundTrip, AShiftJisReaderSeesTheCodePage932Twins) {
    EXPECT_EQ(Hex(ShiftJisToUtf16(Utf16ToShiftJis(u"\u301C\u2212\u2016\u00A5"))),
              Hex(u"\uFF5E\uFF0D\u2225\uFFE5"));
}

// Digits that follow an escape are written as escapes themselves, because a hex escape takes in
// every hex digit after it: "\xC12" would be a single escape, not C1 and the digit 2.
TEST(EucJpRoundTrip, ALineOfEucJpWithWaveDashAndMinusSavesBackUnchanged) {
    // "10〜20℃、−5" and more, as an EUC-JP file holds them.
    const std::string line =
        "10\xA1\xC1\x32\x30\xA1\xEB\xA1\xA2\xA1\xDD\x35 \xA1\xEF\x31\x30\x30 \xA1\xBD\xA1\xB1";
    const std::u16string text = EucJpToUtf16(line);
    EXPECT_EQ(text.find(u'\u25A1'), std::u16string::npos);
    EXPECT_EQ(Hex(ShiftJisToEucJp(Utf16ToShiftJis(text))), Hex(line));
    EXPECT_EQ(Hex(Utf16ToEucJp(text)), Hex(line));
}

TEST(EucJpRoundTrip, EveryJisX0212CharacterSavesBackToItsThreeBytes) {
    int misses = 0;
    std::string all;
    std::u16string allText;
    for (const auto& e : kEucJpX0212ToUnicodeTable) {
        const std::string euc = {'\x8F', static_cast<char>(e.key >> 8),
                                 static_cast<char>(e.key & 0xFF)};
        const std::u16string text = EucJpToUtf16(euc);
        // TILDE is ASCII, and ASCII is written as ASCII.
        const std::string want = e.value == u'~' ? "~" : euc;
        // The counter goes up only on a mismatch, because && skips it otherwise. The first 19
        // failures are printed and the rest only counted, so a broken table doesn't flood the log.
        // The other table loops do the same.
        if ((text != std::u16string(1, e.value) || Utf16ToEucJp(text) != want) && ++misses < 20)
            ADD_FAILURE() << Hex(euc) << "-> " << Hex(text) << "-> " << Hex(Utf16ToEucJp(text));
        // The tilde is left out of the joined strings because it is saved as the single byte 7E,
        // which would make the bytes written differ from those read.
        if (e.value != u'~') {
            all += euc;
            allText += text;
        }
    }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(kEucJpX0212ToUnicodeTable.size(), 6067u);
    // One less than the table size: the tilde is the only entry left out.
    EXPECT_EQ(allText.size(), 6066u);
    // Converting everything in one call also checks that each three-byte code moves the position
    // on correctly, which single characters can't show.
    EXPECT_EQ(EucJpToUtf16(all), allText) << "all in one piece";
    EXPECT_EQ(Utf16ToEucJp(allText), all);
}

// The EUC-JP encoder against the way EUC-JP used to be written, Shift_JIS then ShiftJisToEucJp,
// for every unit: where that gave a code that reads back as a character (ASCII, half-width
// katakana, JIS X 0208) the bytes stay the same.  Everything else it wrote, the white square
// or a code this editor reads as one (NEC row 13 in row 0xAD, the IBM extensions in rows
// 0xF9-0xFC), is now the character's JIS X 0212 code where it has one, else the white square.
TEST(EucJpRoundTrip, TheEncoderKeepsEveryJisX0208CodeAndOtherwiseUsesJisX0212) {
    // The table turned round, from character to three-byte code. The tilde is in it too but is
    // never looked up, since its old form is one byte and the branch below handles only two-byte
    // codes.
    std::map<char16_t, std::string> x0212;
    for (const auto& e : kEucJpX0212ToUnicodeTable)
        x0212[e.value] = {'\x8F', static_cast<char>(e.key >> 8), static_cast<char>(e.key & 0xFF)};
    int misses = 0, squareToX0212 = 0, extensionToX0212 = 0, extensionToSquare = 0;
    // The counter is wider than 16 bits because a 16-bit one would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const std::u16string text(1, static_cast<char16_t>(unit));
        const std::string before = ShiftJisToEucJp(Utf16ToShiftJis(text));
        const std::string now = Utf16ToEucJp(text);
        std::string want = before;
        // Decoding the old bytes tells whether they were readable. Half-width katakana are two
        // bytes as well but read back as themselves, so they keep their old code. U+25A1 enters
        // the branch, has no JIS X 0212 code and stays A2 A2.
        if (before.size() == 2 && EucJpToUtf16(before) == u"\u25A1") {
            const auto it = x0212.find(text[0]);
            want = it != x0212.end() ? it->second : "\xA2\xA2";
            // The old square and an unreadable extension code are counted apart, so a shift from
            // one group to the other is noticed even if the final bytes are right.
            if (before == "\xA2\xA2") {
                squareToX0212 += want.size() == 3;
            } else {
                ++(want.size() == 3 ? extensionToX0212 : extensionToSquare);
            }
        }
        // The code is a number with its last byte lowest, so bytes are peeled off the low end and
        // put in front: 0x8FA2AF gives AF, then A2 AF, then 8F A2 AF.
        std::string code;  // the same through the lookup of one unit
        for (std::uint32_t c = EucJpCodeOfUnit(static_cast<std::uint16_t>(unit)); c != 0; c >>= 8)
            code.insert(code.begin(), static_cast<char>(c & 0xFF));
        // For U+0000 the code is 0, so the loop above adds nothing, while the encoder writes one
        // zero byte.
        if (unit == 0) code = std::string(1, '\0');
        if ((now != want || code != want) && ++misses < 20)
            ADD_FAILURE() << "U+" << std::hex << unit << ": " << Hex(now) << "want " << Hex(want);
    }
    EXPECT_EQ(misses, 0);
    // Together with the 280 below this makes 6066, the whole JIS X 0212 table but for the tilde.
    EXPECT_EQ(squareToX0212, 5786);
    EXPECT_EQ(extensionToX0212, 280) << "U+2116 of NEC row 13 and 279 IBM extensions";
    EXPECT_EQ(extensionToSquare, 73 + 93) << "the rest of NEC row 13 and the IBM extensions";
}

// --- Exhaustive round trips ---

TEST(RoundTrip, EveryShiftJisKeyThroughUtf16AndBack) {
    int misses = 0, moved = 0;
    for (const auto& e : kShiftJisToUnicodeTable) {
        const std::string bytes = Bytes(e.key);
        const std::u16string text = ShiftJisToUtf16(bytes);
        const std::string back = Utf16ToShiftJis(text);
        // Several Shift_JIS codes can stand for one character, so the bytes needn't return
        // unchanged. They must be the code the lookup prefers for that character, and must decode
        // to the same character again.
        const bool ok = text == std::u16string(1, e.value) &&
                        back == Bytes(UnicodeToShiftJisCode(e.value)) &&
                        ShiftJisToUtf16(back) == text;
        if (!ok && ++misses < 20)
            ADD_FAILURE() << Hex(bytes) << "-> " << Hex(text) << "-> " << Hex(back);
        if (back != bytes) ++moved;
    }
    EXPECT_EQ(misses, 0);
    // Keys that come back as another code of the same character: 394 + 2 * 2.
    EXPECT_EQ(moved, 398);
}

TEST(RoundTrip, EveryEucJpCharacterThroughShiftJisAndBack) {
    // UTF-16 -> Shift_JIS -> EUC-JP -> UTF-16 for every EUC-JP entry: the 6879 JIS X 0208
    // characters, the 63 katakana and 0xA2AF.
    int misses = 0;
    std::u16string all;
    std::string allEuc;
    for (const auto& e : kEucJpToUnicodeTable) {
        const std::u16string text(1, e.value);
        // The exact key is required, so two EUC-JP keys with the same character would fail here:
        // only one of them could be written.
        const std::string euc = ShiftJisToEucJp(Utf16ToShiftJis(text));
        if ((euc != Bytes(e.key) || EucJpToUtf16(euc) != text) && ++misses < 20)
            ADD_FAILURE() << "U+" << std::hex << e.value << " gives " << Hex(euc);
        all += text;
        allEuc += Bytes(e.key);
    }
    EXPECT_EQ(misses, 0);
    // Joined input mixes half-width katakana, which are one byte in Shift_JIS and two in EUC-JP,
    // with characters that take two in both, so a wrong step at a boundary would show.
    EXPECT_EQ(ShiftJisToEucJp(Utf16ToShiftJis(all)), allEuc) << "all in one piece";
    EXPECT_EQ(EucJpToUtf16(allEuc), all);
}

TEST(RoundTrip, EveryIbmCodeReachesAnEucJpCell) {
    int misses = 0;
    for (const auto& e : kShiftJisToUnicodeTable) {
        if (e.key < detail::kIbmFirst) continue;
        const std::string euc = ShiftJisToEucJp(Bytes(e.key));
        // The casts matter where char is signed: 0xA1 would then be negative and fail every
        // comparison with the range.
        const auto b1 = static_cast<unsigned char>(euc[0]), b2 = static_cast<unsigned char>(euc[1]);
        const bool inRange =
            euc.size() == 2 && b1 >= 0xA1 && b1 <= 0xFE && b2 >= 0xA1 && b2 <= 0xFE;
        // The square A2 A2 lies inside the valid range, so it needs its own test to count as a
        // miss.
        if ((!inRange || euc == "\xA2\xA2") && ++misses < 20)
            ADD_FAILURE() << Hex(Bytes(e.key)) << "-> " << Hex(euc);
    }
    EXPECT_EQ(misses, 0);
}

// The direct encoder must give the same key as the route through Shift_JIS for each character of
// this table, so which of the two saves a file makes no difference for them.
TEST(RoundTrip, EveryEucJpCharacterThroughTheEncoder) {
    int misses = 0;
    for (const auto& e : kEucJpToUnicodeTable)
        if (Utf16ToEucJp(std::u16string(1, e.value)) != Bytes(e.key) && ++misses < 20)
            ADD_FAILURE() << "U+" << std::hex << e.value;
    EXPECT_EQ(misses, 0);
}

TEST(RoundTrip, TheWholeShiftJisTableInOnePiece) {
    std::string sjis;
    std::u16string text;
    for (const auto& e : kShiftJisToUnicodeTable) {
        sjis += Bytes(e.key);
        text += static_cast<char16_t>(e.value);
    }
    EXPECT_EQ(ShiftJisToUtf16(sjis), text);
    // Text is compared here, not bytes, because 398 of the keys come back as another code for the
    // same character.
    EXPECT_EQ(ShiftJisToUtf16(Utf16ToShiftJis(text)), text);
}

// --- Cutting pieces without splitting characters ---

TEST(CompletePrefix, ShiftJisAndEucJpCases) {
    // The function pointer lets one table serve both encodings. The result is how many bytes can
    // be converted now; the rest begin a character and belong in front of the next piece.
    struct Case {
        std::size_t (*complete)(std::string_view);
        std::string in;
        std::size_t keep;
    };
    // Whether the last byte is a lead depends on how the bytes before it pair up: 82 82 is one
    // whole pair and is kept, while in 82 A0 82 the last byte is held back. In EUC-JP, 8F A2 is
    // held back because a third byte may follow, but 8F 41 can only be a pair and is kept.
    const Case cases[] = {
        {CompleteShiftJisPrefix, "", 0},
        {CompleteShiftJisPrefix, "abc", 3},
        {CompleteShiftJisPrefix, "a\x82", 1},
        {CompleteShiftJisPrefix, "\x82\xA0", 2},
        {CompleteShiftJisPrefix, "\x82\xA0\x82", 2},
        {CompleteShiftJisPrefix, "\x81\x20\x82", 2},  // a lead without a valid second byte
        {CompleteShiftJisPrefix, "\x82\x82", 2},      // a pair whose second byte is a lead
        {CompleteShiftJisPrefix, "\xB1\xA0\x80", 3},  // bytes that start nothing
        {CompleteShiftJisPrefix, "abcdefghijkl\x88", 12},
        {CompleteEucJpPrefix, "", 0},
        {CompleteEucJpPrefix, "a\xA4", 1},
        {CompleteEucJpPrefix, "\xA4\xA2", 2},
        {CompleteEucJpPrefix, "\xA4\x41", 2},
        {CompleteEucJpPrefix, "\x8E", 0},
        {CompleteEucJpPrefix, "\x8F\xA2", 0},
        {CompleteEucJpPrefix, "\x8F\xA2\xAF", 3},
        {CompleteEucJpPrefix, "\x8F\x41", 2},
        {CompleteEucJpPrefix, "\x8F\xA2\x41", 3},
        {CompleteEucJpPrefix, "abcdefghijkl\x8F\xA2", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(c.complete(c.in), c.keep) << Hex(c.in);
}

}  // namespace
}  // namespace quenra
