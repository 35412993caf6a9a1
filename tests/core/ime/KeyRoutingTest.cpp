// Key routing of the main surface and the find boxes: the one-shot accent in every mode, the
// hand-over by input mode, and what the outcome of a key tells (refused and why, composing).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "KeyReplay.h"
#include "editing/TextModel.h"
#include "ime/KeyRouter.h"
#include "ime/KeyRouting.h"

namespace quenra {
namespace {

using testing::Load;

// The three modes and stored values no mode has, as the settings are read.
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
        Load(memo, u"abc", 1, 1);
        KeyRouter router(
            {.inputMode = ClampInputMode(mode), .accentPending = true, .decidePending = true});

        EXPECT_EQ(router.RouteKey(memo, 'k').keyLeft, kKeyNone);
        EXPECT_EQ(memo.Text(), u"a\u0301c");  // replaces the selection
        EXPECT_EQ(memo.SelStart(), 2);
        EXPECT_EQ(memo.SelLength(), 0);
        EXPECT_FALSE(router.AccentPending());
        EXPECT_TRUE(router.DecidePending());

        // The accent is one-shot: the next key goes by the mode again.
        router = KeyRouter({.inputMode = ClampInputMode(mode)});
        const AfterAccent next = NextKeyIn(mode);
        EXPECT_EQ(router.RouteKey(memo, 'd').keyLeft, next.returned);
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
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const DispatchCase& c = cases[i];
        SCOPED_TRACE("row " + std::to_string(i) + ", " + ModeLabel(c.mode));
        TextModel memo;
        Load(memo, c.text);
        KeyRouter router({.inputMode = ClampInputMode(c.mode),
                          .layout = c.layout,
                          .decidePending = c.decideBefore});
        EXPECT_EQ(router.RouteKey(memo, c.key).keyLeft, c.returned);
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
        const KeyRouter main({.inputMode = ClampInputMode(mode)});
        EXPECT_EQ(RouteFindBoxKey(box, 'k', main, state).keyLeft, kKeyNone);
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
        const KeyRouter main({.inputMode = ClampInputMode(c.mode)});
        EXPECT_EQ(RouteFindBoxKey(box, c.key, main, state).keyLeft, c.returned);
        EXPECT_EQ(box.Text(), c.after);
        EXPECT_EQ(box.SelStart(), c.selStart);
        EXPECT_EQ(box.SelLength(), c.selLength);
    }
}

TEST(RouteFindBoxKey, UsesTheFindWindowsOwnDecideFlag) {
    TextModel box;
    Load(box, u"\u0E04");
    FindBoxKeyState state{.decidePending = true};
    const KeyRouter main({.inputMode = RomaIME});
    EXPECT_EQ(RouteFindBoxKey(box, 'k', main, state).keyLeft, kKeyNone);
    EXPECT_EQ(box.Text(), u"\u0E04\u0E04");
    EXPECT_FALSE(state.decidePending);
    EXPECT_EQ(RouteFindBoxKey(box, ' ', main, state).keyLeft, kKeyNone);
    EXPECT_TRUE(state.decidePending);
    EXPECT_FALSE(main.DecidePending());
}

}  // namespace
}  // namespace quenra

namespace quenra {
namespace {

// The sequence check on both routers: what a key does to the cell before the caret, and whether
// and why the outcome says it was refused.
TEST(KeyRouter, SequenceCheckRefusesMendsOrTypesOnEveryRoute) {
    constexpr SequenceCheckLevel kBasic = SequenceCheckLevel::Basic;
    constexpr SequenceCheckLevel kStrict = SequenceCheckLevel::Strict;
    struct Row {
        const char* name;
        InputModeKind mode;
        SequenceCheckLevel level;
        std::u16string_view text;  // the caret at its end
        char key;
        std::u16string_view want;
        Refusal refused;
    };
    constexpr Refusal kNone = Refusal::None;
    constexpr Refusal kCannotFollow = Refusal::CannotFollow;
    constexpr Refusal kNoMemberFits = Refusal::NoRingMemberFits;
    // clang-format off
    const Row rows[] = {
        {"direct: tone on a leading vowel",   DirectIME, kBasic,  u"\u0E40",        'j', u"\u0E40",              kCannotFollow},
        {"direct: tone on a consonant",       DirectIME, kBasic,  u"\u0E01",        'j', u"\u0E01\u0E48",        kNone},
        {"direct: vowel after the tone",      DirectIME, kBasic,  u"\u0E01\u0E48",  'b', u"\u0E01\u0E34\u0E48",  kNone},
        {"direct: a key that is no Thai",     DirectIME, kBasic,  u"\u0E40",        ' ', u"\u0E40",              kNone},
        {"romanized: fresh tone refused",     RomaIME,   kBasic,  u"\u0E40",        '1', u"\u0E40",              kCannotFollow},
        {"romanized: ring steps as before",   RomaIME,   kBasic,  u"\u0E01\u0E48",  'x', u"\u0E01\u0E49",        kNone},
        {"romanized: ring passes over marks", RomaIME,   kBasic,  u"\u0E40\u0E2F",  'x', u"\u0E40\u0E5A",        kNone},
        {"romanized: no member fits",         RomaIME,   kStrict, u"\u0E40\u0E2F",  'x', u"\u0E40\u0E2F",        kNoMemberFits},
        {"nonIME: nothing is checked",        nonIME,    kBasic,  u"\u0E40",        'j', u"\u0E40",              kNone},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel memo;
        testing::Load(memo, row.text);
        KeyRouter router(KeyRouterState{.inputMode = row.mode});
        router.SetSequenceCheck(row.level);
        const KeyOutcome outcome = router.RouteKey(memo, row.key);
        EXPECT_EQ(memo.Text(), row.want);
        EXPECT_EQ(outcome.refusal, row.refused);
        EXPECT_EQ(outcome.Refused(), row.refused != kNone);

        TextModel box;
        testing::Load(box, row.text);
        FindBoxKeyState state;
        const KeyOutcome boxOutcome = RouteFindBoxKey(box, row.key, router, state);
        EXPECT_EQ(box.Text(), row.want) << "find box";
        EXPECT_EQ(boxOutcome.refusal, row.refused) << "find box";
    }
}

// A key leaves a composition open while the unit before the caret is a member of its ring, the
// next press of the same key replacing it; the outcome says where the composition ends, in the
// control's positions (a line break counts two).
TEST(KeyRouter, OutcomeTellsWhereAnOpenCompositionEnds) {
    constexpr SequenceCheckLevel kOff = SequenceCheckLevel::Off;
    constexpr SequenceCheckLevel kBasic = SequenceCheckLevel::Basic;
    constexpr std::optional<Position> kNoComposition;
    struct Row {
        const char* name;
        InputModeKind mode;
        SequenceCheckLevel level;
        bool decideBefore;
        std::u16string_view text;  // the caret at its end
        char key;
        std::optional<Position> composingEnd;
    };
    // clang-format off
    const Row rows[] = {
        {"a ring key types its base",           RomaIME,   kOff,   false, u"x",             'k',  2},
        {"the next press steps the ring",       RomaIME,   kOff,   false, u"\u0E04",        'k',  1},
        {"after a decide it starts afresh",     RomaIME,   kOff,   true,  u"\u0E04",        'k',  2},
        {"on the second line",                  RomaIME,   kOff,   false, u"ab\ncd",         'k',  7},
        {"a checked ring step",                 RomaIME,   kBasic, false, u"\u0E01\u0E48",  'x',  2},
        {"a plain key has no ring",             RomaIME,   kOff,   false, u"x",             'b',  kNoComposition},
        {"a mend leaves a tone mark last",      RomaIME,   kBasic, false, u"\u0E01\u0E48",  'i',  kNoComposition},
        {"a refused key",                       RomaIME,   kBasic, false, u"\u0E40",        '1',  kNoComposition},
        {"the space that decides",              RomaIME,   kOff,   false, u"\u0E04",        ' ',  kNoComposition},
        {"Backspace",                           RomaIME,   kOff,   false, u"\u0E04",        '\b', kNoComposition},
        {"direct input composes nothing",       DirectIME, kOff,   false, u"x",             'k',  kNoComposition},
        {"nor does nonIME",                     nonIME,    kOff,   false, u"x",             'k',  kNoComposition},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextModel memo;
        testing::Load(memo, row.text);
        KeyRouter router({.inputMode = row.mode, .decidePending = row.decideBefore});
        router.SetSequenceCheck(row.level);
        const KeyOutcome outcome = router.RouteKey(memo, row.key);
        EXPECT_EQ(outcome.composingEnd, row.composingEnd);
        if (outcome.composingEnd) {
            EXPECT_EQ(memo.SelStart(), *outcome.composingEnd);
        }
    }
}

}  // namespace
}  // namespace quenra
