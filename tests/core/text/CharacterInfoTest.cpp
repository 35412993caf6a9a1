// The character at the caret: code points, names and bytes in each encoding, the column counted
// in characters, and the go-to-line request.
#include "text/CharacterInfo.h"

#include <gtest/gtest.h>

#include "editing/LineRequest.h"

namespace quenra {
namespace {

struct CharacterRow {
    std::u16string text;  // the character, one or two units
    const char* code;
    const char* name;
    // Bytes in UTF-8, Shift_JIS, EUC-JP and TIS-620; "" where the encoding has no such character.
    const char* utf8;
    const char* sjis;
    const char* euc;
    const char* tis;
};

TEST(CharacterInfo, CodePointNameAndBytesInEachEncoding) {
    // clang-format off
    const CharacterRow rows[] = {
        {u"\u0E33",       "U+0E33",  "THAI CHARACTER SARA AM",  "E0 B8 B3",    "",      "",      "D3"},
        {u"\u0E4D",       "U+0E4D",  "THAI CHARACTER NIKHAHIT", "E0 B9 8D",    "",      "",      "ED"},
        {u"\U0001F600",   "U+1F600", "GRINNING FACE",           "F0 9F 98 80", "",      "",      ""},
        {u"e",            "U+0065",  "LATIN SMALL LETTER E",    "65",          "65",    "65",    "65"},
        {u"\u0301",       "U+0301",  "COMBINING ACUTE ACCENT",  "CC 81",       "",      "",      ""},
        {u"\u3042",       "U+3042",  "HIRAGANA LETTER A",       "E3 81 82",    "82 A0", "A4 A2", ""},
        {u"\u25A1",       "U+25A1",  "WHITE SQUARE",            "E2 96 A1",    "81 A0", "A2 A2", ""},
        {u"?",            "U+003F",  "QUESTION MARK",           "3F",          "3F",    "3F",    "3F"},
        {u"\t",           "U+0009",  "<control-0009>",          "09",          "09",    "09",    "09"},
    };
    // clang-format on
    for (const CharacterRow& row : rows) {
        SCOPED_TRACE(row.code);
        const std::optional<CaretCharacter> c = CharacterAt(row.text, 0);
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->units, row.text.size());
        EXPECT_EQ(CodePointText(c->codePoint), row.code);
        if (HasUnicodeNames()) {
            EXPECT_EQ(UnicodeName(c->codePoint), row.name);
        }
        const std::pair<SaveEncoding, const char*> encodings[] = {
            {UTF8, row.utf8}, {SJIS, row.sjis}, {EUC, row.euc}, {TIS620, row.tis}};
        for (const auto& [encoding, expected] : encodings) {
            const std::optional<std::string> bytes = CharacterBytes(c->codePoint, encoding);
            EXPECT_EQ(bytes ? HexBytes(*bytes) : std::string(), expected) << "encoding " << encoding;
        }
    }
    // UTF-16 in either order; a lone surrogate is in no encoding.
    EXPECT_EQ(HexBytes(*CharacterBytes(0x1F600, UTF16LE)), "3D D8 00 DE");
    EXPECT_EQ(HexBytes(*CharacterBytes(0x0E33, UTF16BE)), "0E 33");
    EXPECT_EQ(CharacterAt(u"\xD83D", 0)->codePoint, 0xD83Du);
    EXPECT_FALSE(CharacterBytes(0xD83D, UTF8).has_value());
    EXPECT_FALSE(CharacterBytes(0xD83D, UTF16LE).has_value());
    EXPECT_FALSE(CharacterAt(u"ab", 2).has_value());
}

TEST(CharacterInfo, ColumnCountsCharactersAsAReaderDoes) {
    struct Row {
        std::u16string line;  // the line up to the caret
        std::size_t column;
    };
    // clang-format off
    const Row rows[] = {
        {u"",                             0},
        {u"abc",                          3},
        {u"\u0E01\u0E33",                 1},  // กำ: SARA AM holds to its letter
        {u"\u0E19\u0E49\u0E33",           1},  // น้ำ: a tone mark and SARA AM
        {u"\u0E01\u0E48\u0E32",           2},  // ก่า: ก่ and า
        {u"\u0E40\u0E01",                 2},  // เก: a leading vowel is a character of its own
        {u"\u0E4D\u0E32",                 2},  // ํา: NIKHAHIT alone, then SARA AA
        {u"\u0E1A\u0E23\u0E23\u0E17\u0E31\u0E14", 5},  // บรรทัด
        {u"e\u0301x",                     2},  // a combining sequence
        {u"\U0001F600a",                  2},  // a surrogate pair
        {u"\u0E01",                       1},  // a caret inside กำ has passed the character
    };
    // clang-format on
    for (const Row& row : rows) {
        EXPECT_EQ(CharacterColumn(row.line), row.column) << row.line.size() << " units";
    }
    const std::u16string line = u"\u0E19\u0E49\u0E33\u0E15\u0E32e\u0301\U0001F600";
    const std::size_t starts[] = {0, 3, 4, 5, 7, 9};
    for (std::size_t i = 0; i < std::size(starts); ++i)
        EXPECT_EQ(OffsetOfCharacterColumn(line, i), starts[i]) << i;
    EXPECT_EQ(OffsetOfCharacterColumn(line, 40), line.size());
}

TEST(LineRequest, ParsesALineAndAColumnAndClampsThem) {
    struct Row {
        const char* text;
        std::optional<LineRequest> request;
    };
    // clang-format off
    const Row rows[] = {
        {"300",        LineRequest{300, std::nullopt}},
        {" 12:7 ",     LineRequest{12, 7}},
        {"12,7",       LineRequest{12, 7}},
        {"12 7",       LineRequest{12, 7}},
        {"12:",        LineRequest{12, std::nullopt}},
        {"0",          LineRequest{0, std::nullopt}},
        {"",           std::nullopt},
        {"ten",        std::nullopt},
        {"-3",         std::nullopt},
        {"3:x",        std::nullopt},
        {"3:4:5",      std::nullopt},
        {"1.5",        std::nullopt},
    };
    // clang-format on
    for (const Row& row : rows) EXPECT_EQ(ParseLineRequest(row.text), row.request) << row.text;
    EXPECT_GT(ParseLineRequest("99999999999999999999999")->line, 1'000'000'000'000LL);

    const auto width = [](std::int64_t line) { return line == 4 ? std::int64_t(0) : 10; };
    EXPECT_EQ(ClampLineRequest({300, std::nullopt}, 500, width), (LineTarget{299, 0, false}));
    EXPECT_EQ(ClampLineRequest({900, 3}, 500, width), (LineTarget{499, 2, true}));
    EXPECT_EQ(ClampLineRequest({0, std::nullopt}, 500, width), (LineTarget{0, 0, true}));
    EXPECT_EQ(ClampLineRequest({5, 11}, 500, width), (LineTarget{4, 0, true}));
    EXPECT_EQ(ClampLineRequest({3, 11}, 500, width), (LineTarget{2, 10, false}));
    EXPECT_EQ(ClampLineRequest({3, 12}, 500, width), (LineTarget{2, 10, true}));
    EXPECT_EQ(ClampLineRequest({2, 1}, 0, width), (LineTarget{0, 0, true}));
}

}  // namespace
}  // namespace quenra
