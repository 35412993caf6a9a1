// The search's options on the in-memory model, one row a case: match case, whole word at the
// dictionary's boundaries, look-alike Thai and Japanese forms, both directions, wrap-around,
// matches across a line break, surrogate pairs and combining marks at a match's edges; the
// whole-text modes with the options and their count; the windows' seams in both directions
// against every match of the whole text.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <random>
#include <string>
#include <vector>

#include "RecordingSearchHost.h"
#include "TextShow.h"
#include "editing/TextModel.h"
#include "search/SearchEngine.h"
#include "search/SearchFold.h"
#include "text/WordBoundaries.h"

namespace quenra {
namespace {

using testing::Load;
using testing::RecordingSearchHost;
using testing::Show;

// Members not named keep the defaults of SearchOptions, which match case and keep look-alike forms
// apart. Designators must follow the order in which SearchOptions declares its members, so moving
// a member there breaks these lines.
constexpr SearchOptions kExact{};
constexpr SearchOptions kNoCase{.matchCase = false};
constexpr SearchOptions kLookAlike{.lookAlike = true};
// The find window's defaults.
constexpr SearchOptions kWindow{.matchCase = false, .lookAlike = true, .wrap = true};
constexpr SearchOptions kWord{.wholeWord = true};
constexpr SearchOptions kWordFolded{.matchCase = false, .wholeWord = true, .lookAlike = true};
// Without wrap the top of the text ends a backward search: with (0, 2) selected in "ab ab ab" this
// finds nothing, while kBackWrap goes on from the end and selects (6, 2).
constexpr SearchOptions kBack{.backward = true};
constexpr SearchOptions kBackWrap{.backward = true, .wrap = true};
constexpr SearchOptions kWrap{.wrap = true};
constexpr SearchOptions kBackFolded{.matchCase = false, .lookAlike = true, .backward = true};

// One search on a freshly loaded text, so the rows do not depend on their order.
struct FindCase {
    const char* name;
    std::u16string_view text;  // LF breaks; positions below count CR LF as two
    // A search from the selection steps over a match that begins right at the caret, so forward
    // rows that start at 0 and expect a find have at least one unit, often an x, in front of it.
    Position selStart;
    Position selLength;
    std::u16string_view search;
    SearchOptions options;
    // The length counts the text's own units and can differ from that of the search text: "b\nc"
    // has three units but selects four in "ab\ncd", CR and LF both included, and a folded search
    // of two units can select three.
    std::optional<std::pair<Position, Position>> match;  // selected after, or nullopt: not found
    // True only when the match was reached by going round. The row that may wrap and still finds
    // nothing leaves it false, so it speaks of the match and not of the attempt.
    bool wrapped = false;
};

constexpr std::pair<Position, Position> At(Position start, Position length) {
    return {start, length};
}

// clang-format off
const FindCase kFindCases[] = {
    // Match case.
    {"case folded: ab finds AB", u"xx AB", 0, 0, u"ab", kNoCase, At(3, 2)},
    {"match case: ab misses AB", u"xx AB", 0, 0, u"ab", kExact, std::nullopt},
    {"case folded: Latin-1", u"x\u00C9COLE", 0, 0, u"\u00E9cole", kNoCase, At(1, 5)},
    {"case folded: Greek, final sigma", u"x\u03C3\u03BF\u03C6\u03BF\u03C2", 0, 0, u"\u03A3\u039F\u03A6\u039F\u03A3", kNoCase, At(1, 5)},
    {"case folded: Cyrillic", u"x\u041C\u043E\u0441\u043A\u0432\u0430", 0, 0, u"\u043C\u041E\u0421\u041A\u0412\u0410", kNoCase, At(1, 6)},
    {"case folded: full-width Latin", u"x\uFF21\uFF22\uFF23", 0, 0, u"\uFF41\uFF42\uFF43", kNoCase, At(1, 3)},
    {"match case: full-width Latin kept apart", u"\uFF21\uFF22\uFF23", 0, 0, u"\uFF41\uFF42\uFF43", kExact, std::nullopt},

    // Look-alike forms: the match selects exactly the text's own units.
    {"\u0E19\u0E49\u0E33 finds \u0E19\u0E49\u0E4D\u0E32", u"x\u0E19\u0E49\u0E4D\u0E32", 0, 0, u"\u0E19\u0E49\u0E33", kLookAlike, At(1, 4)},
    {"\u0E19\u0E49\u0E33 finds \u0E19\u0E33\u0E49", u"x\u0E19\u0E33\u0E49y", 0, 0, u"\u0E19\u0E49\u0E33", kLookAlike, At(1, 3)},
    {"\u0E19\u0E33\u0E49 finds \u0E19\u0E49\u0E33", u"x\u0E19\u0E49\u0E33", 0, 0, u"\u0E19\u0E33\u0E49", kLookAlike, At(1, 3)},
    {"\u0E19\u0E49\u0E4D\u0E32 finds \u0E19\u0E33\u0E49", u"x\u0E19\u0E33\u0E49", 0, 0, u"\u0E19\u0E49\u0E4D\u0E32", kLookAlike, At(1, 3)},
    {"\u0E41\u0E01 finds \u0E40\u0E40\u0E01", u"x\u0E40\u0E40\u0E01", 0, 0, u"\u0E41\u0E01", kLookAlike, At(1, 3)},
    {"\u0E40\u0E40\u0E01 finds \u0E41\u0E01", u"x\u0E41\u0E01", 0, 0, u"\u0E40\u0E40\u0E01", kLookAlike, At(1, 2)},
    {"\u0E01\u0E48\u0E34 finds \u0E01\u0E34\u0E48", u"x\u0E01\u0E34\u0E48", 0, 0, u"\u0E01\u0E48\u0E34", kLookAlike, At(1, 3)},
    {"below vowel and tone in either order", u"x\u0E1B\u0E39\u0E48", 0, 0, u"\u0E1B\u0E48\u0E39", kLookAlike, At(1, 3)},
    {"\u301C finds \uFF5E", u"a\uFF5Eb", 0, 0, u"\u301C", kLookAlike, At(1, 1)},
    {"\uFF5E finds \u301C", u"a\u301Cb", 0, 0, u"\uFF5E", kLookAlike, At(1, 1)},
    {"\uFF76\uFF80\uFF76\uFF85 finds \u30AB\u30BF\u30AB\u30CA", u"x\u30AB\u30BF\u30AB\u30CA", 0, 0, u"\uFF76\uFF80\uFF76\uFF85", kLookAlike, At(1, 4)},
    {"\u30AC\u30AE finds half-width \uFF76\uFF9E\uFF77\uFF9E", u"x\uFF76\uFF9E\uFF77\uFF9E", 0, 0, u"\u30AC\u30AE", kLookAlike, At(1, 4)},
    {"ABC finds \uFF21\uFF22\uFF23, case kept", u"x\uFF21\uFF22\uFF23 abc", 0, 0, u"ABC", kLookAlike, At(1, 3)},
    {"look-alike off: \u0E19\u0E49\u0E33 misses \u0E19\u0E49\u0E4D\u0E32", u"\u0E19\u0E49\u0E4D\u0E32", 0, 0, u"\u0E19\u0E49\u0E33", kExact, std::nullopt},
    {"a vowel inside reordered marks selects the whole run of marks", u"\u0E19\u0E49\u0E33", 0, 0, u"\u0E33", kLookAlike, At(1, 2)},
    {"the window's defaults: case and look-alike together", u"x\uFF21\uFF42c", 0, 0, u"abC", kWindow, At(1, 3)},

    // Whole word: the dictionary's boundaries.
    {"cat is not found in concatenate", u"concatenate", 0, 0, u"cat", kWord, std::nullopt},
    {"cat is found as a word after it", u"concatenate cat", 0, 0, u"cat", kWord, At(12, 3)},
    {"\u0E44\u0E17\u0E22 is a word of \u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E40\u0E1B\u0E47\u0E19", u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E40\u0E1B\u0E47\u0E19", 0, 0, u"\u0E44\u0E17\u0E22", kWord, At(4, 3)},
    {"\u0E44\u0E17\u0E22 inside the word \u0E1B\u0E23\u0E30\u0E40\u0E17\u0E28\u0E44\u0E17\u0E22", u"\u0E1B\u0E23\u0E30\u0E40\u0E17\u0E28\u0E44\u0E17\u0E22", 0, 0, u"\u0E44\u0E17\u0E22", kWord, std::nullopt},
    {"\u0E44\u0E17\u0E22 inside the word \u0E44\u0E17\u0E22\u0E23\u0E31\u0E10", u"\u0E44\u0E17\u0E22\u0E23\u0E31\u0E10", 0, 0, u"\u0E44\u0E17\u0E22", kWord, std::nullopt},
    {"whole word and look-alike together", u"x\u0E19\u0E49\u0E4D\u0E32 \u0E19\u0E49\u0E33\u0E15\u0E32\u0E25", 0, 0, u"\u0E19\u0E49\u0E33", kWordFolded, At(1, 4)},
    {"a letter with a combining mark is no whole word of the letter", u"e\u0301 e", 0, 0, u"e", kWord, At(3, 1)},

    // Both directions and the wrap-around.
    {"backward: the match before the selection", u"ab ab ab", 6, 2, u"ab", kBack, At(3, 2)},
    {"backward: then the one before that", u"ab ab ab", 3, 2, u"ab", kBack, At(0, 2)},
    {"backward: none before the top", u"ab ab ab", 0, 2, u"ab", kBack, std::nullopt},
    {"backward with wrap: from the top to the last", u"ab ab ab", 0, 2, u"ab", kBackWrap, At(6, 2), true},
    {"forward with wrap: from the last to the first", u"ab ab ab", 6, 2, u"ab", kWrap, At(0, 2), true},
    {"wrap with one match finds it again", u"xx ab xx", 3, 2, u"ab", kWrap, At(3, 2), true},
    {"wrap with no match anywhere", u"xx ab xx", 3, 0, u"q", kWrap, std::nullopt},
    {"backward on earlier lines", u"ab\nx\nab x", 7, 0, u"ab", kBack, At(0, 2)},
    {"backward folded", u"\u0E40\u0E40\u0E01 \u0E41\u0E01", 7, 0, u"\u0E41\u0E01", kBackFolded, At(4, 2)},

    // Across a line break, and the edges of a match.
    {"a search text across a line break", u"ab\ncd", 0, 0, u"b\nc", kExact, At(1, 4)},
    {"across a line break, backward", u"b\ncb\nc", 8, 0, u"b\nc", kBack, At(4, 4)},
    {"across a line break, folded", u"aB\nCd", 0, 0, u"b\nc", kNoCase, At(1, 4)},
    {"a surrogate pair at both edges", u"x\U0001F600y\U0001F600", 0, 0, u"\U0001F600", kExact, At(1, 2)},
    {"a surrogate pair, backward from the end", u"x\U0001F600y\U0001F600", 6, 0, u"\U0001F600", kBack, At(4, 2)},
    {"a surrogate pair, folded", u"xA\U0001F600b", 0, 0, u"a\U0001F600B", kWindow, At(1, 4)},
    {"a combining mark at the end of the search text", u"e e\u0301", 0, 0, u"e\u0301", kExact, At(2, 2)},
};
// clang-format on

TEST(SearchOptions, FindTable) {
    for (const FindCase& c : kFindCases) {
        SCOPED_TRACE(c.name);
        TextModel memo;
        Load(memo, c.text, c.selStart, c.selLength);
        // This wrap is the line wrapping of the display, which a run turns off and gives back. It
        // has nothing to do with the wrap option, which sends a search round the end of the text.
        RecordingSearchHost host(/*wrap=*/false);
        // A new report for each row, so that nothing carries over from the row before.
        SearchReport report;
        const SearchOutcome outcome = RunSearch(memo, host, Search, c.search, u"",
                                                SearchStart::AtSelection, c.options, &report);
        if (c.match) {
            EXPECT_EQ(outcome, SearchOutcome::Found);
            EXPECT_EQ(std::pair(memo.SelStart(), memo.SelLength()), *c.match);
        } else {
            EXPECT_EQ(outcome, SearchOutcome::NotFound);
            // Finding nothing leaves a bare caret even where the row began with a selection, as
            // "none before the top" does with (0, 2).
            EXPECT_EQ(memo.SelLength(), 0);
        }
        EXPECT_EQ(report.wrapped, c.wrapped);
    }
}

// The breaks include both ends of the text. A whole word needs a break at each of its edges: in
// the first text the searched word runs from 4 to 7 and has both. When a whole-word row fails,
// this test tells whether the boundaries moved or the search changed.
TEST(SearchOptions, WordRowsStandOnTheDictionary) {
    if (!DictionaryWordBreaks()) GTEST_SKIP() << "built without the dictionary";
    // The whole-word rows above rest on these boundaries.
    EXPECT_EQ(WordBreaks(u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E40\u0E1B\u0E47\u0E19"),
              (std::vector<std::size_t>{0, 4, 7, 11}));
    // The searched word is the last three units here, but there is no break at 6, so its row
    // expects no match.
    EXPECT_EQ(WordBreaks(u"\u0E1B\u0E23\u0E30\u0E40\u0E17\u0E28\u0E44\u0E17\u0E22"),
              (std::vector<std::size_t>{0, 9}));
    EXPECT_EQ(WordBreaks(u"\u0E44\u0E17\u0E22\u0E23\u0E31\u0E10"), (std::vector<std::size_t>{0, 6}));
}

// With case folded, the matches in the read form "ab AB\r\nab" start at 0, 3 and 7. From the caret
// at 1 the next is the one at 3, the second of three: the index counts from 1 and over the whole
// text, not from where the search began.
TEST(SearchOptions, CountsTheMatchFoundAmongAll) {
    TextModel memo;
    Load(memo, u"ab AB\nab", 1, 0);
    RecordingSearchHost host(false);
    SearchReport report;
    ASSERT_EQ(RunSearch(memo, host, Search, u"ab", u"", SearchStart::AtSelection, kNoCase, &report),
              SearchOutcome::Found);
    EXPECT_EQ(report.index, 2u);
    EXPECT_EQ(report.total, 3u);
}

// One replacing run on a fresh text. The unnamed namespace keeps this type and its table apart
// from those of the same names in ReplaceTextTest.cpp, but only while the two files are compiled
// as separate units.
struct ReplaceCase {
    const char* name;
    // Loaded with LF breaks, while textAfter has CR LF: "aA\nBa" becomes "cc\r\nBc".
    std::u16string_view text;
    Position selStart;
    // For Replace Selected area this bounds the work: with the first 5 units of "aA bB aA"
    // selected, the two matches inside change and the last aA stays.
    Position selLength;
    int request;
    std::u16string_view search;
    std::u16string_view replacement;
    SearchOptions options;
    std::u16string_view textAfter;  // read form
    // A single Replace leaves this at 0 although it changes the text, as the last row shows.
    std::size_t replaced;           // the count Replace All and Replace Selected area report
};

// clang-format off
const ReplaceCase kReplaceCases[] = {
    {"Replace All of every look-alike form", u"\u0E19\u0E49\u0E4D\u0E32 \u0E19\u0E49\u0E33\n\u0E19\u0E33\u0E49", 0, 0, ReplaceAll, u"\u0E19\u0E49\u0E33", u"X", kLookAlike, u"X X\r\nX", 3},
    {"Replace All, case folded", u"aA\nBa", 0, 0, ReplaceAll, u"a", u"c", kNoCase, u"cc\r\nBc", 3},
    {"Replace All, whole words only", u"cat concatenate cat", 0, 0, ReplaceAll, u"cat", u"dog", kWord, u"dog concatenate dog", 2},
    {"Replace All, the exact search counts too", u"abab", 0, 0, ReplaceAll, u"ab", u"x", kExact, u"xx", 2},
    {"Replace All across a line break", u"a\nb a\nb", 0, 0, ReplaceAll, u"a\nb", u"-", kExact, u"- -", 2},
    {"Replace Selected area, case folded", u"aA bB aA", 0, 5, ReplaceSelectedArea, u"a", u"c", kNoCase, u"cc bB aA", 2},
    {"Replace, full-width found by half-width", u"x\uFF21\uFF22", 0, 0, Replace, u"ab", u"!", kWindow, u"x!", 0},
};
// clang-format on

TEST(SearchOptions, ReplaceTable) {
    for (const ReplaceCase& c : kReplaceCases) {
        SCOPED_TRACE(c.name);
        TextModel memo;
        Load(memo, c.text, c.selStart, c.selLength);
        RecordingSearchHost host(false);
        SearchReport report;
        // The outcome is fixed to Found, so a row with nothing to replace would need an
        // expectation of its own.
        EXPECT_EQ(RunSearch(memo, host, c.request, c.search, c.replacement,
                            SearchStart::AtSelection, c.options, &report),
                  SearchOutcome::Found);
        EXPECT_EQ(Show(memo.Text()), Show(c.textAfter));
        EXPECT_EQ(report.replaced, c.replaced);
    }
}

// The pattern is well formed; what is wanting is something to compile it, since the options name
// no patterns. The run has to say so and not fall back to a plain search for the letter.
TEST(SearchOptions, ABadPatternOrNoPatternsIsSaidAndChangesNothing) {
    TextModel memo;
    Load(memo, u"abc", 1, 1);
    RecordingSearchHost host(true);
    SearchReport report;
    const SearchOptions regex{.regex = true};
    EXPECT_EQ(RunSearch(memo, host, Search, u"a", u"", SearchStart::AtSelection, regex, &report),
              SearchOutcome::BadPattern);
    EXPECT_FALSE(report.error.empty());
    // The selected unit must stay selected. A search that merely found nothing would have dropped
    // the length to 0.
    EXPECT_EQ(std::pair(memo.SelStart(), memo.SelLength()), std::pair(Position(1), Position(1)));
    EXPECT_TRUE(host.wrap) << "wrap untouched";
}

// A regular expression that finds "x" at its place, taking `each` for every look.
class SlowPattern final : public PatternSearch {
  public:
    explicit SlowPattern(std::chrono::milliseconds each) : each_(each) {}
    std::optional<TextMatch> Find(std::u16string_view text, std::size_t from) const override {
        // The wait comes before the look, so a call costs this time even when there is no x to
        // find.
        std::this_thread::sleep_for(each_);
        const std::size_t at = text.find(u'x', from);
        if (at == std::u16string_view::npos) return std::nullopt;
        return TextMatch{at, 1};
    }

  private:
    std::chrono::milliseconds each_;
};

// Hands out a SlowPattern whatever pattern and case flag it is given and never reports a compile
// error, so a BadPattern outcome below can only come from the time limit.
class SlowPatterns final : public PatternCompiler {
  public:
    std::unique_ptr<PatternSearch> Compile(std::u16string_view, bool,
                                           std::u16string&) const override {
        return std::make_unique<SlowPattern>(std::chrono::milliseconds(25));
    }
};

TEST(SearchOptions, ARegularExpressionThatTakesTooLongStopsTheRunAndSaysSo) {
    const SlowPatterns patterns;
    // Each look takes longer than the run may.
    std::u16string text;
    // There is no x in it, so no match can end the run before its time is up.
    for (int i = 0; i < 2000; ++i) text += u"abc\n";
    // Holds a pointer to the local patterns, which has to outlive the runs below.
    SearchOptions options{.regex = true, .wrap = true, .patterns = &patterns};
    // sleep_for waits at least its 25 ms, so the first look alone overruns this limit, however
    // fast the machine.
    options.patternTime = std::chrono::milliseconds(20);
    // One request that stops at a match and one that works on the whole text: both must keep to
    // the limit.
    for (const int request : {Search, ReplaceAll}) {
        SCOPED_TRACE(request);
        TextModel memo;
        // Position 5 is the start of the second line, after a, b, c, CR and LF.
        Load(memo, text, 5, 0);
        RecordingSearchHost host(true);
        SearchReport report;
        EXPECT_EQ(RunSearch(memo, host, request, u"x", u"y", SearchStart::AtSelection, options,
                            &report),
                  SearchOutcome::BadPattern);
        // Running out of time must not pass for "not found", since the text was not read to its
        // end.
        EXPECT_EQ(report.error, kPatternTooSlow);
        EXPECT_EQ(memo.SelStart(), 5) << "the caret stays";
        EXPECT_EQ(memo.Text().substr(0, 4), u"abc\r");
    }
    // Within its time the same pattern finds what there is.
    options.patternTime = std::chrono::milliseconds(60000);
    TextModel memo;
    Load(memo, u"ab\nax", 0, 0);
    RecordingSearchHost host(true);
    EXPECT_EQ(RunSearch(memo, host, Search, u"x", u"", SearchStart::AtSelection, options),
              SearchOutcome::Found);
    // In the read form a and b are at 0 and 1, CR and LF at 2 and 3, a at 4 and x at 5.
    EXPECT_EQ(memo.SelStart(), 5);
}

// Every match of `search` in the whole read form, left to right without overlap.
std::vector<TextMatch> AllOf(const Matcher& matcher, const std::u16string& text) {
    std::vector<TextMatch> all;
    matcher.Each(text, 0, [&](const TextMatch& m) {
        all.push_back(m);
        // True asks for the next match; anything else would cut the list short.
        return true;
    });
    return all;
}

// The matches of the whole read form are the reference, and walking the same text by windows must
// give the same list in both directions. Windows of 8 and 13 units put seams through matches and
// runs of marks in texts of under 120 units, where the engine's own window would need very long
// lines.
TEST(SearchOptions, SmallWindowsFindWhatTheWholeTextHolds) {
    // Lines shorter and longer than the window; every seam is crossed in both directions.
    const std::u16string alphabet = u"ab\u0E19\u0E49\u0E33\u0E4D\u0E32\u0E40\u0E41A\uFF21 \n";
    // The fixed seed and the plain modulo give the same texts on every run, so a failing round can
    // be repeated. The distributions of <random> could differ between standard libraries.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        // From 0 to 119 units. On an empty text both walks must end at once.
        const int length = int(random() % 120);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        TextModel memo;
        memo.SetText(text);
        // Positions are compared in this form, with two units for each break. Offsets into the LF
        // string that was set would be off after the first break.
        const std::u16string read = memo.Text();
        for (const std::u16string_view search : {u"a", u"ab", u"\u0E19\u0E49\u0E33", u"\u0E41"}) {
            const MatcherOrError made = MakeMatcher(search, kWindow);
            // ASSERT, because the matcher is dereferenced from here on.
            ASSERT_TRUE(made.matcher);
            const std::vector<TextMatch> all = AllOf(*made.matcher, read);
            for (const Position window : {Position(8), Position(13)}) {
                SCOPED_TRACE(Show(text) + " / " + Show(std::u16string(search)));
                // Forward from the top, each next search after the match before.
                std::vector<TextMatch> forward;
                Position from = 0;
                // Unlike a search from the caret, this takes a match that starts right at `from`,
                // so adjacent matches are not missed. The loop moves on because no match here is
                // empty.
                while (auto m = FindInWindows(memo, *made.matcher, from, false, window)) {
                    forward.push_back(*m);
                    from = Position(m->End());
                }
                // Backward from the end, each next search before the match before.
                std::vector<TextMatch> backward;
                Position end = Position(read.size());
                while (auto m = FindInWindows(memo, *made.matcher, end, true, window)) {
                    // Found last to first, so each goes to the front to give the order of the
                    // reference.
                    backward.insert(backward.begin(), *m);
                    // The next match must end at or before this start, which keeps the matches
                    // from overlapping or repeating.
                    end = Position(m->start);
                }
                EXPECT_EQ(forward, all);
                // Three U+0E40 in a row hold the two-unit form of U+0E41 at the first unit or at
                // the second, depending on the end one pairs from. The backward walk must choose
                // as the matcher does on the whole text, wherever a seam cuts the run.
                EXPECT_EQ(backward, all);
            }
        }
    }
}

}  // namespace
}  // namespace quenra
