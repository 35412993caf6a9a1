// Key routing of the main surface and the find boxes: the one-shot accent in every mode, and the
// hand-over by input mode.
#include <gtest/gtest.h>

#include <string>

#include "KeyReplay.h"
#include "editing/TextModel.h"
#include "ime/KeyRouter.h"
#include "ime/KeyRouting.h"

namespace quenra {
namespace {

using testing::Load;

// The three modes and values no mode has.
constexpr int kModes[] = {nonIME, RomaIME, DirectIME, 3, -1, 99};

std::string ModeLabel(int mode) {
    return "inputMode " + std::to_string(mode);
}

// What the key after the accent does in each mode on the text "a" + U+0301 + "c".
struct AfterAccent {
    char returned;
    std::u16string_view text;
};

AfterAccent NextKeyIn(int mode) {
    if (mode == RomaIME) return {kKeyNone, u"a\u0301\u0E14c"};    // 'd' starts DO DEK
    if (mode == DirectIME) return {kKeyNone, u"a\u0301\u0E01c"};  // 'd' is KO KAI
    return {'d', u"a\u0301c"};
}

TEST(KeyRouter, ArmedAccentTakesTheNextKeyInEveryMode) {
    for (const int mode : kModes) {
        SCOPED_TRACE(ModeLabel(mode));
        TextModel memo;
        Load(memo, u"abc", 1, 1);
        KeyRouter router({.inputMode = mode, .accentPending = true, .decidePending = true});

        EXPECT_EQ(router.RouteKey(memo, 'k', JapaneseLayout), kKeyNone);
        EXPECT_EQ(memo.Text(), u"a\u0301c");  // replaces the selection
        EXPECT_EQ(memo.SelStart(), 2);
        EXPECT_EQ(memo.SelLength(), 0);
        EXPECT_FALSE(router.AccentPending());
        EXPECT_TRUE(router.DecidePending());

        // The accent is one-shot: the next key goes by the mode again.
        router = KeyRouter({.inputMode = mode});
        const AfterAccent next = NextKeyIn(mode);
        EXPECT_EQ(router.RouteKey(memo, 'd', JapaneseLayout), next.returned);
        EXPECT_EQ(memo.Text(), next.text);
    }
}

struct DispatchCase {
    int mode;
    DirectLayout layout;
    bool decideBefore;
    std::u16string_view text;
    char key;
    char returned;
    std::u16string_view after;
    bool decideAfter;
};

TEST(KeyRouter, HandsTheKeyOverByMode) {
    const DispatchCase cases[] = {
        {nonIME, JapaneseLayout, false, u"x", 'k', 'k', u"x", false},
        {nonIME, JapaneseLayout, true, u"x", ' ', ' ', u"x", true},
        {RomaIME, JapaneseLayout, false, u"x", 'k', kKeyNone, u"x\u0E04", false},
        {RomaIME, JapaneseLayout, false, u"\u0E04", 'k', kKeyNone, u"\u0E02", false},
        {RomaIME, JapaneseLayout, true, u"\u0E04", 'k', kKeyNone, u"\u0E04\u0E04", false},
        {RomaIME, JapaneseLayout, false, u"x", ' ', kKeyNone, u"x", true},
        {DirectIME, JapaneseLayout, false, u"x", '[', kKeyNone, u"x\u0E25", false},
        {DirectIME, UsLayout, false, u"x", '[', kKeyNone, u"x\u0E1A", false},
        {DirectIME, JapaneseLayout, false, u"x", '@', kKeyNone, u"x\u0E1A", false},
        {DirectIME, UsLayout, false, u"x", '@', '@', u"x", false},
        {DirectIME, JapaneseLayout, true, u"x", ' ', ' ', u"x", true},
        {3, JapaneseLayout, false, u"x", 'k', 'k', u"x", false},
        {-1, UsLayout, false, u"x", '[', '[', u"x", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const DispatchCase& c = cases[i];
        SCOPED_TRACE("row " + std::to_string(i) + ", " + ModeLabel(c.mode));
        TextModel memo;
        Load(memo, c.text);
        KeyRouter router({.inputMode = c.mode, .decidePending = c.decideBefore});
        EXPECT_EQ(router.RouteKey(memo, c.key, c.layout), c.returned);
        EXPECT_EQ(memo.Text(), c.after);
        EXPECT_EQ(router.DecidePending(), c.decideAfter);
    }
}

TEST(RouteFindBoxKey, ArmedAccentGoesAfterTheSelectionInEveryMode) {
    for (const int mode : kModes) {
        SCOPED_TRACE(ModeLabel(mode));
        TextModel box;
        Load(box, u"abc", 0, 2);
        FindBoxKeyState state{.accentPending = true, .decidePending = true};
        EXPECT_EQ(RouteFindBoxKey(box, 'k', mode, JapaneseLayout, state), kKeyNone);
        EXPECT_EQ(box.Text(), u"ab\u0301c");
        EXPECT_EQ(box.SelStart(), 3);
        EXPECT_EQ(box.SelLength(), 0);
        EXPECT_FALSE(state.accentPending);
        EXPECT_TRUE(state.decidePending);
    }
}

struct FindBoxCase {
    int mode;
    char key;
    char returned;
    std::u16string_view after;
    Position selStart;
    Position selLength;
};

// On "abc" with "bc" selected: the composer types before the selection, direct input after it,
// and without a built-in mode the box gets the key with its selection intact.
TEST(RouteFindBoxKey, HandsTheKeyOverByMode) {
    const FindBoxCase cases[] = {
        {RomaIME, 'k', kKeyNone, u"a\u0E04bc", 2, 0},
        {DirectIME, 'd', kKeyNone, u"abc\u0E01", 4, 0},
        {nonIME, 'k', 'k', u"abc", 1, 2},
        {7, 'k', 'k', u"abc", 1, 2},
    };
    for (const FindBoxCase& c : cases) {
        SCOPED_TRACE(ModeLabel(c.mode));
        TextModel box;
        Load(box, u"abc", 1, 2);
        FindBoxKeyState state;
        EXPECT_EQ(RouteFindBoxKey(box, c.key, c.mode, JapaneseLayout, state), c.returned);
        EXPECT_EQ(box.Text(), c.after);
        EXPECT_EQ(box.SelStart(), c.selStart);
        EXPECT_EQ(box.SelLength(), c.selLength);
    }
}

TEST(RouteFindBoxKey, UsesTheFindWindowsOwnDecideFlag) {
    TextModel box;
    Load(box, u"\u0E04");
    FindBoxKeyState state{.decidePending = true};
    EXPECT_EQ(RouteFindBoxKey(box, 'k', RomaIME, JapaneseLayout, state), kKeyNone);
    EXPECT_EQ(box.Text(), u"\u0E04\u0E04");
    EXPECT_FALSE(state.decidePending);
    EXPECT_EQ(RouteFindBoxKey(box, ' ', RomaIME, JapaneseLayout, state), kKeyNone);
    EXPECT_TRUE(state.decidePending);
}

}  // namespace
}  // namespace quenra
