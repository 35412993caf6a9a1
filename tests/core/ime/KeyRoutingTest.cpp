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
    // The key as RouteKey gives it back: kKeyNone when the router used it up, the key itself when
    // it is left for the control.
    char returned;
    // The text right after RouteKey. A key that is handed back is not replayed here, so it leaves
    // the text as it was.
    std::u16string_view text;
};

// The accent has left the caret at 2, between U+0301 and "c", so a built-in mode puts its letter
// there. Every other value, known or not, has to fall through to the last line, where the key
// comes back and the text stays "a" + U+0301 + "c".
AfterAccent NextKeyIn(int mode) {
    if (mode == RomaIME) return {kKeyNone, u"a\u0301\u0E14c"};    // 'd' starts DO DEK
    if (mode == DirectIME) return {kKeyNone, u"a\u0301\u0E01c"};  // 'd' is KO KAI
    return {'d', u"a\u0301c"};
}

TEST(KeyRouter, ArmedAccentTakesTheNextKeyInEveryMode) {
    for (const int mode : kModes) {
        SCOPED_TRACE(ModeLabel(mode));
        TextModel memo;
        // Selects the "b" alone, so that replacing the selection and typing after it give
        // different texts.
        Load(memo, u"abc", 1, 1);
        // Decide is armed as well, to show that the accent uses up the key without touching that
        // flag.
        KeyRouter router({.inputMode = mode, .accentPending = true, .decidePending = true});

        EXPECT_EQ(router.RouteKey(memo, 'k', JapaneseLayout), kKeyNone);
        EXPECT_EQ(memo.Text(), u"a\u0301c");  // replaces the selection
        EXPECT_EQ(memo.SelStart(), 2);
        EXPECT_EQ(memo.SelLength(), 0);
        EXPECT_FALSE(router.AccentPending());
        EXPECT_TRUE(router.DecidePending());

        // The accent is one-shot: the next key goes by the mode again.
        router = KeyRouter({.inputMode = mode});
        // The memo keeps its text and its caret at 2 from the accent step; only the router is new,
        // with the mode as its one setting.
        const AfterAccent next = NextKeyIn(mode);
        EXPECT_EQ(router.RouteKey(memo, 'd', JapaneseLayout), next.returned);
        EXPECT_EQ(memo.Text(), next.text);
    }
}

// One key through a fresh router, with the caret at the end of `text`. The layout matters to
// direct input: '[' types U+0E25 on the Japanese layout and U+0E1A on the US one, where the
// Japanese layout has U+0E1A on '@'.
struct DispatchCase {
    int mode;
    DirectLayout layout;
    // With U+0E04 before the caret, 'k' steps to U+0E02 when this is false. When it is true, 'k'
    // types a second U+0E04 and the flag is cleared.
    bool decideBefore;
    std::u16string_view text;
    char key;
    char returned;
    // Compared before any control has seen the returned key, so a passed-on 'k' leaves "x" and not
    // "xk".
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
    // The row number goes into the trace because several rows share a mode and the label alone
    // would not tell them apart.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const DispatchCase& c = cases[i];
        SCOPED_TRACE("row " + std::to_string(i) + ", " + ModeLabel(c.mode));
        TextModel memo;
        Load(memo, c.text);
        KeyRouter router({.inputMode = c.mode, .decidePending = c.decideBefore});
        EXPECT_EQ(router.RouteKey(memo, c.key, c.layout), c.returned);
        EXPECT_EQ(memo.Text(), c.after);
        // Only the composer works the decide flag: its space sets it and its next letter clears
        // it, while a space in direct input or without a mode leaves it as it was.
        EXPECT_EQ(router.DecidePending(), c.decideAfter);
    }
}

TEST(RouteFindBoxKey, ArmedAccentGoesAfterTheSelectionInEveryMode) {
    for (const int mode : kModes) {
        SCOPED_TRACE(ModeLabel(mode));
        TextModel box;
        // With "ab" selected, the accent belongs at 2, the end of the selection, and the caret
        // ends at 3. The main surface would have replaced "ab" instead.
        Load(box, u"abc", 0, 2);
        // The find boxes have no router object. The caller owns this state, and RouteFindBoxKey
        // updates it in place.
        FindBoxKeyState state{.accentPending = true, .decidePending = true};
        EXPECT_EQ(RouteFindBoxKey(box, 'k', mode, JapaneseLayout, state), kKeyNone);
        EXPECT_EQ(box.Text(), u"ab\u0301c");
        EXPECT_EQ(box.SelStart(), 3);
        EXPECT_EQ(box.SelLength(), 0);
        EXPECT_FALSE(state.accentPending);
        EXPECT_TRUE(state.decidePending);
    }
}

// `after`, `selStart` and `selLength` describe the box once the key has been routed; the starting
// selection is the same for all rows.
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
    // The selection covers 1 to 3. The composer types at 1 and leaves the caret at 2, direct input
    // types at 3 and leaves it at 4, and neither removes "bc".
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
    // Without the pending flag, 'k' would have stepped U+0E04 on to U+0E02. A second U+0E04 shows
    // that the flag passed in was the one consulted, and the space below arms that same flag
    // again.
    EXPECT_EQ(box.Text(), u"\u0E04\u0E04");
    EXPECT_FALSE(state.decidePending);
    EXPECT_EQ(RouteFindBoxKey(box, ' ', RomaIME, JapaneseLayout, state), kKeyNone);
    EXPECT_TRUE(state.decidePending);
}

}  // namespace
}  // namespace quenra

namespace quenra {
namespace {

// The sequence check on both routers: what a key does to the cell before the caret, and whether
// the router tells that it was refused.
TEST(KeyRouter, SequenceCheckRefusesMendsOrTypesOnEveryRoute) {
    constexpr SequenceCheckLevel kBasic = SequenceCheckLevel::Basic;
    constexpr SequenceCheckLevel kStrict = SequenceCheckLevel::Strict;
    // Each row runs twice, through the router and through the find box, and must give the same
    // text and the same refusal on both.
    struct Row {
        const char* name;
        int mode;
        SequenceCheckLevel level;
        std::u16string_view text;  // the caret at its end
        char key;
        // Can differ from `text` by more than an added character: 'b' after U+0E01 U+0E48 puts
        // U+0E34 in front of the tone mark, and a ring key replaces the unit before the caret.
        std::u16string_view want;
        // True only when the check turned the key down. Unchanged text alone does not mean that: a
        // space in direct input, or any key in nonIME, also leaves the text as it was.
        bool refused;
    };
    // clang-format off
    const Row rows[] = {
        {"direct: tone on a leading vowel",   DirectIME, kBasic,  u"\u0E40",        'j', u"\u0E40",              true},
        {"direct: tone on a consonant",       DirectIME, kBasic,  u"\u0E01",        'j', u"\u0E01\u0E48",        false},
        {"direct: vowel after the tone",      DirectIME, kBasic,  u"\u0E01\u0E48",  'b', u"\u0E01\u0E34\u0E48",  false},
        {"direct: a key that is no Thai",     DirectIME, kBasic,  u"\u0E40",        ' ', u"\u0E40",              false},
        {"romanized: fresh tone refused",     RomaIME,   kBasic,  u"\u0E40",        '1', u"\u0E40",              true},
        {"romanized: ring steps as before",   RomaIME,   kBasic,  u"\u0E01\u0E48",  'x', u"\u0E01\u0E49",        false},
        {"romanized: ring passes over marks", RomaIME,   kBasic,  u"\u0E40\u0E2F",  'x', u"\u0E40\u0E5A",        false},
        {"romanized: no member fits",         RomaIME,   kStrict, u"\u0E40\u0E2F",  'x', u"\u0E40\u0E2F",        true},
        {"nonIME: nothing is checked",        nonIME,    kBasic,  u"\u0E40",        'j', u"\u0E40",              false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel memo;
        testing::Load(memo, row.text);
        KeyRouter router(KeyRouterState{.inputMode = row.mode});
        // The level has to be in place before the key is routed, since it decides what happens to
        // that key.
        router.SetSequenceCheck(row.level);
        router.RouteKey(memo, row.key, JapaneseLayout);
        EXPECT_EQ(memo.Text(), row.want);
        EXPECT_EQ(router.LastKeyRefused(), row.refused);

        // A second model, because the first one already holds the result of the key. For the find
        // box, level and verdict both travel in `state.check`.
        TextModel box;
        testing::Load(box, row.text);
        FindBoxKeyState state;
        state.check.level = row.level;
        RouteFindBoxKey(box, row.key, row.mode, JapaneseLayout, state);
        EXPECT_EQ(box.Text(), row.want) << "find box";
        EXPECT_EQ(state.check.refused, row.refused) << "find box";
    }
}

}  // namespace
}  // namespace quenra
