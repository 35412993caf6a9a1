// The Thai input sequence check against libthai, the reference implementation of the WTT 2.0
// rules that Thai input methods on free desktops use: the class of every character, the verdict
// for every pair of characters at every level, and the mends made to the cell before the caret.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ime/SequenceCheck.h"

#include <thai/thcell.h>
#include <thai/thinp.h>
#include <thai/thwchar.h>
#include <thai/wtt.h>

namespace quenra {
namespace {

using Kind = SequenceVerdict::Kind;

constexpr SequenceCheckLevel kLevels[] = {SequenceCheckLevel::Off, SequenceCheckLevel::Basic,
                                          SequenceCheckLevel::Strict};

thstrict_t LibthaiLevel(SequenceCheckLevel level) {
    switch (level) {
        case SequenceCheckLevel::Off:
            return ISC_PASSTHROUGH;
        case SequenceCheckLevel::Basic:
            return ISC_BASICCHECK;
        case SequenceCheckLevel::Strict:
            return ISC_STRICT;
    }
    return ISC_STRICT;
}

bool IsUnassignedThai(char16_t c) {
    return (c >= 0x0E3B && c <= 0x0E3E) || c >= 0x0E5C;
}

// The TIS-620 byte libthai sees for `c`.  Characters TIS-620 lacks get a stand-in of the class
// the check gives them: the C1 controls their own byte (libthai classes 0x80-0x9F as controls),
// everything else '?', a character that takes no marks.
thchar_t ToTis(char16_t c) {
    if (c == 0) return 0;
    const thchar_t tis = th_uni2tis(c);
    if (tis != THCHAR_ERR) return tis;
    if (c >= 0x80 && c < 0xA0) return static_cast<thchar_t>(c);
    return '?';
}

std::string Hex(char16_t c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

std::string Hex(std::u16string_view s) {
    std::string out = "[";
    for (char16_t c : s) {
        if (out.size() > 1) out += ' ';
        out += Hex(c);
    }
    return out + "]";
}

std::string Describe(const SequenceVerdict& v) {
    switch (v.kind) {
        case Kind::Accept:
            return "Accept " + Hex(v.text);
        case Kind::Refuse:
            return "Refuse";
        case Kind::Correct:
            return "Correct -" + std::to_string(v.replaceBefore) + " " + Hex(v.text);
    }
    return "?";
}

const char* LevelName(SequenceCheckLevel level) {
    switch (level) {
        case SequenceCheckLevel::Off:
            return "Off";
        case SequenceCheckLevel::Basic:
            return "Basic";
        case SequenceCheckLevel::Strict:
            return "Strict";
    }
    return "?";
}

// The Thai characters, then a few others: a control, DEL, a C1 control, a space, a Latin letter,
// a digit, no-break space, hiragana a, and the combining acute accent of the accent pad.
std::vector<char16_t> Characters() {
    std::vector<char16_t> out;
    for (char16_t c = 0x0E01; c <= 0x0E5B; ++c) out.push_back(c);
    for (char16_t c : {u'\x07', u'\x7F', u'\x85', u' ', u'a', u'1', u'\xA0', u'\x3042', u'\x0301'})
        out.push_back(c);
    return out;
}

TEST(SequenceCheck, ClassesAgreeWithLibthai) {
    std::string mismatches;
    for (char16_t c : Characters()) {
        const int ours = static_cast<int>(ClassOfChar(c));
        const int theirs = TACchtype(ToTis(c));
        if (ours != theirs)
            mismatches +=
                Hex(c) + ": " + std::to_string(ours) + " vs " + std::to_string(theirs) + "\n";
    }
    EXPECT_EQ(mismatches, "");
    // Beyond TIS-620: unassigned code points of the block, surrogates and private use take no
    // marks; C0, DEL and C1 are controls.
    for (char16_t c : {u'\x0E00', u'\x0E3B', u'\x0E5C', u'\x0E7F', u'\xD800', u'\xE000'})
        EXPECT_EQ(ClassOfChar(c), ThaiCharClass::Non) << Hex(c);
    for (char16_t c : {u'\0', u'\x1F', u'\x7F', u'\x80', u'\x9F'})
        EXPECT_EQ(ClassOfChar(c), ThaiCharClass::Ctrl) << Hex(c);
}

// 0 as the previous character stands for the start of a line.
TEST(SequenceCheck, EveryPairAgreesWithLibthaiAtEveryLevel) {
    std::vector<char16_t> previous = Characters();
    previous.push_back(0);
    const std::vector<char16_t> typed = Characters();
    std::string mismatches;
    int count = 0;
    for (SequenceCheckLevel level : kLevels) {
        for (char16_t p : previous) {
            for (char16_t t : typed) {
                const bool ours = SequenceAccepts(p, t, level);
                const bool theirs = th_isaccept(ToTis(p), ToTis(t), LibthaiLevel(level)) != 0;
                if (ours == theirs) continue;
                ++count;
                mismatches += std::string(LevelName(level)) + " " + Hex(p) + " then " + Hex(t) +
                              ": ours " + (ours ? "accepts" : "refuses") + "\n";
            }
        }
    }
    EXPECT_EQ(count, 0) << mismatches;
}

SequenceVerdict LibthaiVerdict(std::u16string_view before, char16_t typed,
                               SequenceCheckLevel level) {
    std::vector<thchar_t> tis;
    for (char16_t c : before) tis.push_back(ToTis(c));
    thcell_t cell;
    th_prev_cell(tis.data(), tis.size(), &cell, /*is_decomp_am=*/1);
    thinpconv_t conv{};
    if (!th_validate_leveled(cell, ToTis(typed), &conv, LibthaiLevel(level)))
        return {Kind::Refuse, 0, {}};
    std::u16string text;
    for (const thchar_t* p = conv.conv; *p != 0; ++p) text += static_cast<char16_t>(th_tis2uni(*p));
    if (conv.offset == 0 && text == std::u16string(1, typed)) return {Kind::Accept, 0, text};
    return {Kind::Correct, -conv.offset, text};
}

// The cells a mend can meet: a bare consonant, one with a lower or upper vowel, a tone mark, both,
// sara am with and without a tone mark, nikhahit, maitaikhu, the vowels ฤ and ฦ, a leading vowel,
// Latin text, a combining accent, and longer text where only the last cell counts.
TEST(SequenceCheck, MendsAgreeWithLibthai) {
    const std::u16string contexts[] = {
        u"",  u"ก",  u"กิ",  u"ก่",   u"กุ",       u"กิ่",  u"กุ้",  u"กั๊",  u"กู๋",  u"กี",  u"กื",
        u"กึ", u"กำ", u"ก่ำ", u"กํ",   u"กิํ",       u"ก็",  u"กฺ",  u"ก์",  u"กุ์",  u"ฤ",  u"ฦ",
        u"เ", u"ไก่", u"a",  u"ab1", u"e\u0301", u"ที่นี่", u"คำ", u"น้ำ", u"x ", u"\t",
    };
    std::string mismatches;
    int count = 0;
    for (SequenceCheckLevel level : {SequenceCheckLevel::Basic, SequenceCheckLevel::Strict}) {
        for (const std::u16string& before : contexts) {
            // TIS-620 has no bytes for the unassigned code points, so they are not typed here.
            for (char16_t typed = 0x0E01; typed <= 0x0E5B; ++typed) {
                if (IsUnassignedThai(typed)) continue;
                const SequenceVerdict ours = CheckTypedChar(before, typed, level);
                const SequenceVerdict theirs = LibthaiVerdict(before, typed, level);
                if (ours == theirs) continue;
                ++count;
                mismatches += std::string(LevelName(level)) + " " + Hex(before) + " + " +
                              Hex(typed) + ": ours " + Describe(ours) + ", libthai " +
                              Describe(theirs) + "\n";
            }
        }
    }
    EXPECT_EQ(count, 0) << mismatches;
}

struct Case {
    const char* what;
    std::u16string before;
    char16_t typed;
    SequenceCheckLevel level;
    SequenceVerdict expected;
};

SequenceVerdict Accept(char16_t c) {
    return {Kind::Accept, 0, std::u16string(1, c)};
}
SequenceVerdict Correct(int n, std::u16string text) {
    return {Kind::Correct, n, std::move(text)};
}
const SequenceVerdict kRefuse{Kind::Refuse, 0, {}};

constexpr auto kBasic = SequenceCheckLevel::Basic;
constexpr auto kStrict = SequenceCheckLevel::Strict;

TEST(SequenceCheck, MemorableCases) {
    const Case cases[] = {
        {"a consonant takes a following vowel", u"ก", u'า', kStrict, Accept(u'า')},
        {"a tone mark over an upper vowel", u"กิ", u'่', kStrict, Accept(u'่')},
        {"a tone mark at the start of a line", u"", u'่', kBasic, kRefuse},
        {"a tone mark after a Latin letter", u"a", u'่', kBasic, kRefuse},
        {"a tone mark after a combining accent", u"e\u0301", u'้', kBasic, kRefuse},
        {"an upper vowel on a leading vowel", u"เ", u'ิ', kBasic, kRefuse},
        {"a second tone mark replaces the first", u"ก่", u'้', kBasic, Correct(1, u"้")},
        {"a tone mark typed before สระอิ goes after it", u"ก่", u'ิ', kBasic, Correct(1, u"ิ่")},
        {"a tone mark typed before สระอุ goes after it", u"ก้", u'ุ', kStrict, Correct(1, u"ุ้")},
        {"สระอี replaces สระอิ, keeping the tone mark", u"กิ่", u'ี', kBasic, Correct(2, u"ี่")},
        {"สระอู replaces สระอุ", u"กุ", u'ู', kStrict, Correct(1, u"ู")},
        {"a tone mark typed after สระอำ goes before it", u"กำ", u'่', kBasic, Correct(1, u"่ำ")},
        {"นิคหิต then สระอา is สระอำ", u"กํ", u'า', kStrict, Correct(1, u"ำ")},
        {"ฤ takes ลากข้าง for สระอา", u"ฤ", u'า', kBasic, Correct(1, u"ฤๅ")},
        {"two leading vowels: unusual, so basic takes them", u"เ", u'เ', kBasic, Accept(u'เ')},
        {"two leading vowels: strict refuses", u"เ", u'เ', kStrict, kRefuse},
        {"สระอะ after a digit: basic takes it", u"1", u'ะ', kBasic, Accept(u'ะ')},
        {"สระอะ after a digit: strict refuses", u"1", u'ะ', kStrict, kRefuse},
        {"only the cell before the caret counts", u"ไม่", u'ก', kStrict, Accept(u'ก')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(CheckTypedChar(c.before, c.typed, c.level)), Describe(c.expected))
            << c.what;
    EXPECT_FALSE(SequenceAccepts(u'่', u'้', kBasic)) << "two tone marks in a row";
}

TEST(SequenceCheck, OffAcceptsEverything) {
    for (char16_t typed : {u'่', u'ิ', u'า', u'ก'})
        for (const char16_t* before : {u"", u"ก่", u"เ", u"ฤ", u"กํ"}) {
            EXPECT_EQ(CheckTypedChar(before, typed, SequenceCheckLevel::Off), Accept(typed));
            EXPECT_TRUE(SequenceAccepts(before[0], typed, SequenceCheckLevel::Off));
        }
}

}  // namespace
}  // namespace quenra
