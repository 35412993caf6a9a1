// Direct input: every key of both keyboards against the Kedmanee table as the two keyboards
// deliver it, and what a key does to the selection and to Backspace.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "KeyReplay.h"
#include "editing/TextModel.h"
#include "ime/DirectInput.h"

namespace quenra {
namespace {

using testing::Load;
using testing::Replay;

// Checks direct input against a hand-written key table, then follows keys through a text that has
// a selection. Expected looks up the character a key should type, and the byte test compares it
// with both the bare lookup and the full key handler. That handler edits the model and returns the
// key still left to process. The later tests hand this key to the simulated control in
// KeyReplay.h, so they compare the text after both steps, while the byte test stops before the
// control acts.
struct KeyRow {
    char key;
    char16_t japanese;  // 0: passes through
    // Zero has the same meaning as in the Japanese column: '@' types U+0E1A there but passes
    // through on the US keyboard.
    char16_t us;
};

// The keymap restated from the layout charts, independently of the production table.
// clang-format off
constexpr KeyRow kExpected[] = {
    // Same on both keyboards.
    {'#', 0x0E52, 0x0E52}, {'$', 0x0E53, 0x0E53}, {'%', 0x0E54, 0x0E54}, {',', 0x0E21, 0x0E21},
    {'-', 0x0E02, 0x0E02}, {'.', 0x0E43, 0x0E43}, {'/', 0x0E1D, 0x0E1D}, {'0', 0x0E08, 0x0E08},
    {'1', 0x0E45, 0x0E45}, {'4', 0x0E20, 0x0E20}, {'5', 0x0E16, 0x0E16}, {'6', 0x0E38, 0x0E38},
    {'7', 0x0E36, 0x0E36}, {'8', 0x0E04, 0x0E04}, {'9', 0x0E15, 0x0E15}, {';', 0x0E27, 0x0E27},
    {'<', 0x0E12, 0x0E12}, {'>', 0x0E2C, 0x0E2C}, {'?', 0x0E26, 0x0E26}, {'A', 0x0E24, 0x0E24},
    {'C', 0x0E09, 0x0E09}, {'D', 0x0E0F, 0x0E0F}, {'E', 0x0E0E, 0x0E0E}, {'F', 0x0E42, 0x0E42},
    {'G', 0x0E0C, 0x0E0C}, {'H', 0x0E47, 0x0E47}, {'I', 0x0E13, 0x0E13}, {'J', 0x0E4B, 0x0E4B},
    {'K', 0x0E29, 0x0E29}, {'L', 0x0E28, 0x0E28}, {'N', 0x0E4C, 0x0E4C}, {'O', 0x0E2F, 0x0E2F},
    {'P', 0x0E0D, 0x0E0D}, {'Q', 0x0E50, 0x0E50}, {'R', 0x0E11, 0x0E11}, {'S', 0x0E06, 0x0E06},
    {'T', 0x0E18, 0x0E18}, {'U', 0x0E4A, 0x0E4A}, {'V', 0x0E2E, 0x0E2E}, {'Y', 0x0E4D, 0x0E4D},
    {'\\',0x0E03, 0x0E03}, {'a', 0x0E1F, 0x0E1F}, {'b', 0x0E34, 0x0E34}, {'c', 0x0E41, 0x0E41},
    {'d', 0x0E01, 0x0E01}, {'e', 0x0E33, 0x0E33}, {'f', 0x0E14, 0x0E14}, {'g', 0x0E40, 0x0E40},
    {'h', 0x0E49, 0x0E49}, {'i', 0x0E23, 0x0E23}, {'j', 0x0E48, 0x0E48}, {'k', 0x0E32, 0x0E32},
    {'l', 0x0E2A, 0x0E2A}, {'m', 0x0E17, 0x0E17}, {'n', 0x0E37, 0x0E37}, {'o', 0x0E19, 0x0E19},
    {'p', 0x0E22, 0x0E22}, {'q', 0x0E46, 0x0E46}, {'r', 0x0E1E, 0x0E1E}, {'s', 0x0E2B, 0x0E2B},
    {'t', 0x0E30, 0x0E30}, {'u', 0x0E35, 0x0E35}, {'v', 0x0E2D, 0x0E2D}, {'w', 0x0E44, 0x0E44},
    {'x', 0x0E1B, 0x0E1B}, {'y', 0x0E31, 0x0E31}, {'z', 0x0E1C, 0x0E1C}, {'|', 0x0E05, 0x0E05},
    // Different on the two keyboards.
    {'"', 0x0E51, 0     }, {'&', 0x0E39, 0x0E3F}, {'\'',0x0E3F, 0x0E07}, {'(', 0x0E55, 0x0E56},
    {')', 0x0E56, 0x0E57}, {'*', 0,      0x0E55}, {'+', 0x0E0B, 0x0E59}, {':', 0x0E07, 0x0E0B},
    {'=', 0x0E58, 0x0E0A}, {'@', 0x0E1A, 0     }, {'[', 0x0E25, 0x0E1A}, {']', 0,      0x0E25},
    {'^', 0x0E0A, 0x0E39}, {'_', 0,      0x0E58}, {'`', 0x0E10, 0     }, {'{', 0,      0x0E10},
    {'~', 0x0E59, 0     },
};
// clang-format on
static_assert(std::size(kExpected) == 68 + 17);

// A linear search by key; the layout only picks the column. '[' gives U+0E25 for Japanese and
// U+0E1A for US.
char16_t Expected(char key, DirectLayout layout) {
    for (const KeyRow& row : kExpected)
        if (row.key == key) return layout == UsLayout ? row.us : row.japanese;
    // A key without a row gives the same 0 as a row whose cell is 0, so callers need one test for
    // pass-through.
    return 0;
}

std::string Describe(char key, DirectLayout layout) {
    char buf[48];
    // The cast through unsigned char keeps a byte such as 0x80 at two hex digits; a negative char
    // would be sign-extended to 0xFFFFFF80.
    std::snprintf(buf, sizeof buf, "key 0x%02X, %s layout",
                  unsigned(static_cast<unsigned char>(key)),
                  layout == UsLayout ? "US" : "Japanese");
    return buf;
}

// All 256 key bytes on both keyboards: a mapped key types its character after the text and is
// consumed; every other key (0x80 and above included) reaches the control untouched.
TEST(DirectInput, EveryKeyByteOnBothLayouts) {
    for (const DirectLayout layout : {JapaneseLayout, UsLayout}) {
        // The counter is an int because a char of eight bits could never reach 256 and the loop
        // would not end.
        for (int code = 0; code < 256; ++code) {
            const char key = static_cast<char>(code);
            SCOPED_TRACE(Describe(key, layout));
            const char16_t want = Expected(key, layout);
            EXPECT_EQ(DirectInputChar(key, layout), want);

            // A fresh model for each key keeps the expected caret fixed: 2 after "ab", 3 once a
            // character is typed.
            TextModel model;
            Load(model, u"ab");
            const char returned = DirectInputKey(model, key, layout).keyLeft;
            if (want != 0) {
                EXPECT_EQ(returned, kKeyNone);
                EXPECT_EQ(model.Text(), (std::u16string{u'a', u'b', want}));
                EXPECT_EQ(model.SelStart(), 3);
            } else {
                // The control is not run here, so even Backspace and Enter must leave the text as
                // loaded.
                EXPECT_EQ(returned, key);
                EXPECT_EQ(model.Text(), u"ab");
                EXPECT_EQ(model.SelStart(), 2);
            }
            EXPECT_EQ(model.SelLength(), 0);
        }
    }
}

// The string holds the ten printable ASCII keys that have no row in the table; the other 85 each
// have one.
TEST(DirectInput, NamedPassThroughKeysAreTypedByTheControl) {
    for (const DirectLayout layout : {JapaneseLayout, UsLayout}) {
        SCOPED_TRACE(Describe(' ', layout));
        TextModel model;
        // Replay passes each returned key on to the control, so a key wrongly consumed would be
        // missing from the final text.
        Replay(model, "! 23BMWXZ}",
               [layout](TextModel& m, char key) { return DirectInputKey(m, key, layout).keyLeft; });
        EXPECT_EQ(model.Text(), u"! 23BMWXZ}");
    }
}

struct SelectionCase {
    const char* name;
    std::u16string_view text;
    Position selStart;
    Position selLength;
    char key;
    char returned;
    std::u16string_view after;  // once the control has processed the returned key
    // Counted in the control's positions, where a line break takes two: in "ab\r\nc" plus one
    // typed character the caret stands at 6.
    Position caret;
};

TEST(DirectInput, KeysActAtTheEndOfTheSelection) {
    const SelectionCase cases[] = {
        {"mapped key after a whole selection", u"abc", 0, 3, 'd', 0, u"abc\u0E01", 4},
        {"mapped key after a middle selection", u"xabcx", 1, 3, 'd', 0, u"xabc\u0E01x", 5},
        {"selection over a line break", u"ab\ncd", 1, 4, 'd', 0, u"ab\r\nc\u0E01d", 6},
        {"pass-through key after the selection", u"abc", 0, 3, '2', '2', u"abc2", 4},
        {"Backspace deletes the last selected unit", u"abc", 0, 3, '\b', '\b', u"ab", 2},
        {"Backspace on an empty text is consumed", u"", 0, 0, '\b', 0, u"", 0},
        {"Backspace at the text start goes to the control", u"ab", 0, 0, '\b', '\b', u"ab", 0},
        {"Enter after the selection", u"abc", 0, 2, '\r', '\r', u"ab\r\nc", 4},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextModel model;
        Load(model, c.text, c.selStart, c.selLength);
        // The caret must already be at the selection's end when the key comes back. Otherwise the
        // control's Backspace would delete all of "abc" instead of leaving "ab".
        const char returned = DirectInputKey(model, c.key, JapaneseLayout).keyLeft;
        EXPECT_EQ(returned, c.returned);
        // For a consumed key this does nothing, since 0 is neither Backspace, Enter nor printable,
        // so both kinds of row share the checks below.
        testing::ControlProcesses(model, returned);
        EXPECT_EQ(model.Text(), c.after);
        EXPECT_EQ(model.SelStart(), c.caret);
        EXPECT_EQ(model.SelLength(), 0);
    }
}

}  // namespace
}  // namespace quenra
