// The romanized composer: its key table over every key byte, each key's ring replayed press by
// press, and key strings typed into a text model, on the main surface and in a find box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "KeyReplay.h"
#include "editing/TextModel.h"
#include "ime/Romanized.h"

namespace quenra {
namespace {

using testing::Load;
using testing::Replay;

using Composer = char (*)(TextControl&, char, bool&);

// Pairs a name for failure traces with one of the two composers behind a common signature. A
// lambda without captures converts to a plain function pointer, which is what lets both constants
// be constexpr and share the Composer type.
struct Variant {
    const char* name;
    // Receives the control, the key and the decide flag by reference, and returns the key that is
    // left for the control to handle. kKeyNone means the composer dealt with the key itself.
    Composer compose;
};
constexpr Variant kMainSurface{"main surface", [](TextControl& c, char k, bool& d) {
                                   // Only keyLeft is kept from the result, since the tests read
                                   // the effects on text and selection from the model.
                                   return RomanizedInputKey(c, k, d).keyLeft;
                               }};
constexpr Variant kFindBox{"find box", [](TextControl& c, char k, bool& d) {
                               return RomanizedInputKeyFindBox(c, k, d).keyLeft;
                           }};

// Names a key by its byte value, because many of the 256 codes have no printable form.
std::string KeyName(char key) {
    char buf[16];
    // The cast to unsigned char comes before the widening. Where char is signed, byte 0x80 would
    // otherwise be sign-extended and print as FFFFFF80 instead of 80.
    std::snprintf(buf, sizeof buf, "key 0x%02X", unsigned(static_cast<unsigned char>(key)));
    return buf;
}

TEST(RomanizedKeyTable, HasEntriesForLowercaseLettersAndDigitsOneToFiveOnly) {
    constexpr std::string_view kKeys = "12345abcdefghijklmnopqrstuvwxyz";
    // The counter is an int because an 8-bit one could never reach 256, and the loop would not
    // end.
    for (int code = 0; code < 256; ++code) {
        const char key = static_cast<char>(code);
        SCOPED_TRACE(KeyName(key));
        const RomanizedKey* entry = FindRomanizedKey(key);
        if (kKeys.find(key) == std::string_view::npos || key == 0) {
            EXPECT_EQ(entry, nullptr);
        } else {
            // ASSERT rather than EXPECT, so that a missing entry ends the test before the next
            // line dereferences a null pointer.
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->key, key);
        }
    }
}

// One key and the characters it cycles through, in press order. The order matters, as the walk
// test uses the press number as an index into members.
struct RingRow {
    char key;
    std::u16string_view members;  // one member for a plain key
};

// The rings restated from the keymap chart, independently of the production table.
constexpr RingRow kRings[] = {
    {'a', u"\u0E30\u0E31\u0E32\u0E33\u0E43\u0E44"},
    {'b', u"\u0E1A"},
    {'c', u"\u0E0A\u0E09\u0E0C\u0E08"},
    {'d', u"\u0E14\u0E0E"},
    {'e', u"\u0E40\u0E41\u0E47"},
    {'f', u"\u0E1D\u0E1F"},
    {'g', u"\u0E01"},
    {'h', u"\u0E2B\u0E2E"},
    {'i', u"\u0E34\u0E35"},
    {'j', u"\u0E08"},
    {'k', u"\u0E04\u0E02\u0E06\u0E01\u0E05"},
    {'l', u"\u0E25\u0E2C"},
    {'m', u"\u0E21"},
    {'n', u"\u0E19\u0E13\u0E07"},
    {'o', u"\u0E42\u0E2D\u0E47"},
    {'p', u"\u0E1B\u0E1C\u0E1E\u0E20"},
    {'q', u"\u0E46\u0E50"},
    {'r', u"\u0E23\u0E24\u0E26"},
    {'s', u"\u0E2A\u0E28\u0E0B\u0E29"},
    {'t', u"\u0E15\u0E17\u0E16\u0E18\u0E0F\u0E10\u0E12\u0E11"},
    {'u', u"\u0E36\u0E37\u0E38\u0E39\u0E45"},
    {'v', u"\u0E2D"},
    {'w', u"\u0E27"},
    {'x', u"\u0E48\u0E49\u0E4A\u0E4B\u0E4C\u0E2F\u0E5A\u0E31\u0E47"},
    {'y', u"\u0E22\u0E0D"},
    {'z', u"\u0E50\u0E51\u0E52\u0E53\u0E54\u0E55\u0E56\u0E57\u0E58\u0E59"},
    {'1', u"\u0E48"},
    {'2', u"\u0E49"},
    {'3', u"\u0E4A"},
    {'4', u"\u0E4B"},
    {'5', u"\u0E4C"},
};
// 26 letters and the digits 1 to 5 make 31 rows, the same number of keys as the key table test
// looks for. A row dropped by mistake then stops the build instead of leaving a key silently
// untested.
static_assert(std::size(kRings) == 31);

// Pressing a ring key over and over steps through its ring and wraps round; a plain key types
// its character afresh each time.
TEST(RomanizedInputKey, RepeatedPressesWalkEachRing) {
    for (const Variant& variant : {kMainSurface, kFindBox}) {
        for (const RingRow& row : kRings) {
            SCOPED_TRACE(std::string(variant.name) + ", " + KeyName(row.key));
            const std::size_t n = row.members.size();
            // Each row starts with an empty text and no pending decide. A character left over from
            // the previous row could belong to this ring too and would shift the starting place.
            TextModel model;
            bool decide = false;
            // Makes n + 2 presses: once through the ring, then two more to show that it wraps to
            // the first member and goes on from there. For 'e' with three members the presses give
            // U+0E40, U+0E41, U+0E47, U+0E40, U+0E41.
            for (std::size_t press = 0; press <= n + 1; ++press) {
                // The composer is called directly, without Replay, because each of these keys must
                // be fully consumed and leave nothing for the control.
                ASSERT_EQ(variant.compose(model, row.key, decide), kKeyNone) << "press " << press;
                const std::u16string text = model.Text();
                if (n == 1) {
                    // A plain key adds a character with each press, so press 2 of 'b' must leave
                    // three copies of U+0E1A.
                    ASSERT_EQ(text, std::u16string(press + 1, row.members[0])) << "press " << press;
                } else {
                    // A ring key replaces its previous character, so the text stays one unit long
                    // however often the key is pressed.
                    ASSERT_EQ(text, std::u16string(1, row.members[press % n])) << "press " << press;
                }
                // The caret has to end up just after the character, since the next press finds its
                // place in the ring from the unit before the caret.
                ASSERT_EQ(model.SelStart(), Position(text.size()));
                ASSERT_EQ(model.SelLength(), 0);
            }
        }
    }
}

// A row gives the typed keys and the state they must leave. In "a a" the first key types U+0E30,
// the space only sets the decide flag, and the second 'a' therefore types a new U+0E30 instead of
// stepping to U+0E31.
struct Sequence {
    const char* keys;  // '\b' Backspace, '\r' Enter
    std::u16string_view expected;
    // Whether a deciding space is still pending at the end. Three spaces on an empty text leave it
    // false: the first is typed, the second decides, and the third is typed and clears the flag,
    // giving two spaces.
    bool decideAfter = false;
};

// Key strings typed into an empty box, the same on the main surface and in a find box.
constexpr Sequence kSequences[] = {
    {"k", u"\u0E04"},
    {"kk", u"\u0E02"},
    {"ka", u"\u0E04\u0E30"},
    {"kaa", u"\u0E04\u0E31"},
    {"kaaa", u"\u0E04\u0E32"},
    // Deciding.
    {"a a", u"\u0E30\u0E30"},
    {"a  ", u"\u0E30 "},
    {"a ", u"\u0E30", true},
    {" ", u" "},  // an empty text types the space at once and does not decide
    {"  ", u" ", true},
    {"   ", u"  "},
    // Any key but Backspace ends a pending decide: the next space decides again.
    {"a m ", u"\u0E30\u0E21", true},
    {"a 0 ", u"\u0E300", true},
    {"a \x80 ", u"\u0E30", true},
    // The ring is picked by the key, the place in it by the character before the caret.
    {"gk", u"\u0E05"},
    {"vo", u"\u0E47"},
    {"1x", u"\u0E49"},
    {"jc", u"\u0E0A"},
    {"eeeo", u"\u0E42"},
    {"eeex", u"\u0E48"},
    {"qqz", u"\u0E51"},
    {"qz", u"\u0E46\u0E50"},
    {"aax", u"\u0E47"},
    // Keys without an entry reach the control as they are.
    {"K", u"K"},
    {"kK", u"\u0E04K"},
    {"k06789", u"\u0E0406789"},
    {"a.a", u"\u0E30.\u0E30"},
    // Backspace: the control deletes, a pending decide survives it.
    {"ka\bk", u"\u0E02"},
    {"ka \bk", u"\u0E04\u0E04"},
    {"k\b\b", u""},
};

TEST(RomanizedInputKey, KeySequencesFromAnEmptyText) {
    for (const Variant& variant : {kMainSurface, kFindBox}) {
        for (const Sequence& s : kSequences) {
            SCOPED_TRACE(std::string(variant.name) + ", keys \"" + s.keys + "\"");
            TextModel model;
            // The flag lives outside the model and is captured by reference below, so that what
            // one key sets is seen by the next.
            bool decide = false;
            Replay(model, s.keys,
                   [&](TextModel& m, char key) { return variant.compose(m, key, decide); });
            EXPECT_EQ(model.Text(), s.expected);
            EXPECT_EQ(model.SelStart(), Position(s.expected.size()));
            EXPECT_EQ(model.SelLength(), 0);
            EXPECT_EQ(decide, s.decideAfter);
        }
    }
}

// The digit ring holds ten members, so the tenth press reaches the last one, U+0E59, and the
// eleventh returns to U+0E50.
TEST(RomanizedInputKey, TenDigitPressesWrapRound) {
    for (const Variant& variant : {kMainSurface, kFindBox}) {
        SCOPED_TRACE(variant.name);
        TextModel model;
        bool decide = false;
        auto type = [&](TextModel& m, char key) { return variant.compose(m, key, decide); };
        Replay(model, "zzzzzzzzzz", type);
        EXPECT_EQ(model.Text(), u"\u0E59");
        // Continues on the same model and flag. With a fresh model this press would type U+0E50 as
        // a first press and prove nothing about wrapping.
        Replay(model, "z", type);
        EXPECT_EQ(model.Text(), u"\u0E50");
    }
}

// A full before and after state around a key string. Positions count UTF-16 units with a line
// break as two, so in "ab", break, "cd" and one Thai letter the caret after the letter is at 7.
struct EditCase {
    const char* name;
    std::u16string_view text;
    Position selStart;
    Position selLength;
    bool decideBefore;
    const char* keys;
    std::u16string_view expected;
    Position caret;
    Position selAfter;
    bool decideAfter;
};

// Plays each row on its own model through the given composer. The span lets callers pass tables of
// different lengths.
void RunEditCases(const Variant& variant, std::span<const EditCase> cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(variant.name) + ": " + c.name);
        TextModel model;
        Load(model, c.text, c.selStart, c.selLength);
        // Copied from the row because the composer writes to the flag, while the table stays
        // const.
        bool decide = c.decideBefore;
        Replay(model, c.keys,
               [&](TextModel& m, char key) { return variant.compose(m, key, decide); });
        EXPECT_EQ(model.Text(), c.expected);
        EXPECT_EQ(model.SelStart(), c.caret);
        EXPECT_EQ(model.SelLength(), c.selAfter);
        EXPECT_EQ(decide, c.decideAfter);
    }
}

// On the main surface a composed key works at the end of the selection. With "x" and U+0E04 both
// selected, 'k' steps the U+0E04 to U+0E02 and puts the caret at 2. Keys left to the control, such
// as the second space or Backspace, act on the whole selection instead.
TEST(RomanizedInputKey, SelectionsLinesAndTheTextStartOnTheMainSurface) {
    const EditCase cases[] = {
        {"ring key types after the selection", u"abc", 0, 3, false, "k", u"abc\u0E04", 4, 0, false},
        {"the unit at the end of the selection is stepped", u"x\u0E04", 0, 2, false, "k",
         u"x\u0E02", 2, 0, false},
        {"deciding space leaves the selection alone", u"abc", 0, 3, false, " ", u"abc", 0, 3, true},
        {"second space replaces the selection", u"abc", 0, 3, true, " ", u" ", 1, 0, false},
        {"Backspace deletes the selection", u"abc", 0, 3, false, "\b", u"", 0, 0, false},
        {"Backspace on an empty text ends a decide", u"", 0, 0, true, "\b", u"", 0, 0, false},
        {"caret at the text start never steps the unit after it", u"\u0E30", 0, 0, false, "a",
         u"\u0E30\u0E30", 1, 0, false},
        {"a line break before the caret is no ring member", u"\u0E30\n", 3, 0, false, "a",
         u"\u0E30\r\n\u0E30", 4, 0, false},
        {"Enter ends a ring", u"", 0, 0, false, "a\ra", u"\u0E30\r\n\u0E30", 4, 0, false},
        {"Enter ends a pending decide", u"", 0, 0, false, "a \r ", u"\u0E30", 3, 0, true},
        {"stepping on a later line", u"ab\ncd\u0E04", 7, 0, false, "k", u"ab\r\ncd\u0E02", 7, 0,
         false},
    };
    RunEditCases(kMainSurface, cases);
}

// In a find box the selection collapses to its start before the key acts, so selected text is
// never replaced. With "bc" selected in "abc", '7' gives "a7bc", whereas the main surface lets a
// passed-on key replace the selection.
TEST(RomanizedInputKeyFindBox, KeysActAtTheStartOfTheSelection) {
    const EditCase cases[] = {
        {"ring key types before the selection", u"abc", 0, 3, false, "k", u"\u0E04abc", 1, 0,
         false},
        {"the unit before the selection is stepped", u"\u0E04abc", 1, 3, false, "k", u"\u0E02abc",
         1, 0, false},
        {"pass-through key lands before the selection", u"abc", 1, 2, false, "7", u"a7bc", 2, 0,
         false},
        {"Backspace deletes the unit before the selection", u"xabc", 1, 2, false, "\b", u"abc", 0,
         0, false},
        {"deciding space drops the selection", u"abc", 1, 2, false, " ", u"abc", 1, 0, true},
        {"second space types before the selection", u"abc", 1, 2, true, " ", u"a bc", 2, 0, false},
        {"Backspace on an empty box ends a decide", u"", 0, 0, true, "\b", u"", 0, 0, false},
        {"caret at the box start never steps the unit after it", u"\u0E30", 0, 0, false, "a",
         u"\u0E30\u0E30", 1, 0, false},
    };
    RunEditCases(kFindBox, cases);
}

// One flag serves the search and the replace box, so a decide made in one is used up by the first
// key in the other.
TEST(RomanizedInputKeyFindBox, BothBoxesShareOneDecideFlag) {
    TextModel search;
    TextModel replace;
    Load(replace, u"\u0E30");
    bool decide = false;
    auto type = [&decide](TextModel& m, char key) {
        return RomanizedInputKeyFindBox(m, key, decide).keyLeft;
    };
    // Leaves U+0E30 in the search box and the flag set. This has to run before the key in the
    // replace box, which depends on that flag.
    Replay(search, "a ", type);
    // With the caret after U+0E30 this key would normally step it to U+0E31. The pending decide
    // makes it type a second U+0E30.
    Replay(replace, "a", type);
    EXPECT_EQ(search.Text(), u"\u0E30");
    EXPECT_EQ(replace.Text(), u"\u0E30\u0E30");
    EXPECT_FALSE(decide);
}

}  // namespace
}  // namespace quenra
