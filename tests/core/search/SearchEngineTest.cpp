// The search engine on the in-memory model: every request, the guards, the caret rules, the
// whole-text modes, the release of the window on every way out, "FindNext/Replace", and windows
// over long lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineCases.h"
#include "RecordingSearchHost.h"
#include "editing/TextModel.h"
#include "search/SearchEngine.h"

namespace quenra {
namespace {

using testing::EngineCase;
using testing::kEngineCases;
using testing::Load;
using testing::Reach;
using testing::RecordingSearchHost;
using testing::Show;

TEST(RunSearch, Table) {
    for (const EngineCase& c : kEngineCases) {
        SCOPED_TRACE(c.name);
        TextModel memo;
        Load(memo, c.text, c.selStart, c.selLength);
        RecordingSearchHost host(/*wrap=*/true);

        const SearchOutcome outcome = RunSearch(memo, host, c.request, c.search, c.replacement);

        EXPECT_EQ(Show(memo.Text()), Show(c.textAfter));
        EXPECT_EQ(memo.SelStart(), c.selStartAfter);
        EXPECT_EQ(memo.SelLength(), c.selLengthAfter);
        EXPECT_EQ(host.caret, c.caretShown);
        // A run that worked found something when it reported a match or changed the text.
        const SearchOutcome expected = c.reach != Reach::Worked     ? SearchOutcome::NotRun
                                       : c.caretShown || c.modified ? SearchOutcome::Found
                                                                    : SearchOutcome::NotFound;
        EXPECT_EQ(outcome, expected);
        switch (c.reach) {
            case Reach::Guard:
                EXPECT_EQ(host.log, std::vector<std::string>{"not busy"});
                break;
            case Reach::Locked:
                EXPECT_EQ(host.log, (std::vector<std::string>{"busy", "not busy"}));
                EXPECT_TRUE(host.wrap);
                break;
            case Reach::Worked: {
                // Busy before anything else happens, wrap off while the run works and back on
                // before the text is shown and released; the text has the focus last.
                const std::vector<std::string> end = {"wrap on", "show text", "not busy",
                                                      "focus text"};
                ASSERT_GE(host.log.size(), 2 + end.size());
                EXPECT_EQ(host.log.front(), "busy");
                EXPECT_EQ(host.log[1], "wrap off");
                EXPECT_EQ(std::vector<std::string>(host.log.end() - std::ptrdiff_t(end.size()),
                                                   host.log.end()),
                          end);
                EXPECT_TRUE(host.wrap);
                EXPECT_EQ(host.focusCount, 1);
                break;
            }
        }
        // The host checks on destruction that it is no longer busy and the text is shown.
    }
}

TEST(RunSearch, WrapAlreadyOffLeavesItsDisplaysAlone) {
    for (const int request : {Search, Replace, ReplaceAll, ReplaceSelectedArea}) {
        SCOPED_TRACE("request " + std::to_string(request));
        TextModel memo;
        Load(memo, u"abab", 0, 4);
        RecordingSearchHost host(/*wrap=*/false);
        RunSearch(memo, host, request, u"b", u"c");
        EXPECT_FALSE(host.wrap);
        for (const std::string& entry : host.log) {
            EXPECT_NE(entry, "wrap off");
            EXPECT_NE(entry, "wrap on");
        }
    }
}

TEST(RunSearch, SearchHidesTheTextWhileItReadsAndShowsItOnce) {
    TextModel memo;
    Load(memo, u"xxab", 0, 0);
    RecordingSearchHost host(/*wrap=*/false);
    RunSearch(memo, host, Search, u"ab", u"");
    std::vector<std::string> visibility;
    for (const std::string& entry : host.log) {
        if (entry == "hide text" || entry == "show text") visibility.push_back(entry);
    }
    EXPECT_EQ(visibility, (std::vector<std::string>{"hide text", "show text"}));
}

// A control that fails at a chosen operation, as a widget can on a failed allocation.
class FailingControl final : public TextControl {
  public:
    enum class FailOn { SelTextRead, SelTextWrite };
    FailingControl(TextModel& model, FailOn failOn) : model_(model), failOn_(failOn) {}

    std::u16string Text() const override { return model_.Text(); }
    void SetText(std::u16string_view text) override { model_.SetText(text); }
    bool IsEmpty() const override { return model_.IsEmpty(); }
    Position TextLength() const override { return model_.TextLength(); }
    Position SelStart() const override { return model_.SelStart(); }
    void SetSelStart(Position pos) override { model_.SetSelStart(pos); }
    Position SelLength() const override { return model_.SelLength(); }
    void SetSelLength(Position n) override { model_.SetSelLength(n); }
    std::u16string SelText() const override {
        if (failOn_ == FailOn::SelTextRead) throw std::runtime_error("read failed");
        return model_.SelText();
    }
    void SetSelText(std::u16string_view text) override {
        if (failOn_ == FailOn::SelTextWrite) throw std::runtime_error("write failed");
        model_.SetSelText(text);
    }
    void InsertAtCaret(std::u16string_view text) override { model_.InsertAtCaret(text); }
    void AppendLine(std::u16string_view text) override { model_.AppendLine(text); }
    void SelectAll() override { model_.SelectAll(); }
    CaretLineCol CaretPosition() const override { return model_.CaretPosition(); }
    std::optional<char16_t> CharBeforeCaret() const override { return model_.CharBeforeCaret(); }
    std::u16string TextBeforeCaret(Position n) const override { return model_.TextBeforeCaret(n); }
    bool DeleteBeforeCaret() override { return model_.DeleteBeforeCaret(); }

  private:
    TextModel& model_;
    FailOn failOn_;
};

TEST(RunSearch, AFailureHalfWayStillReleasesAndShowsEverything) {
    using FailOn = FailingControl::FailOn;
    for (const int request : {Search, Replace, ReplaceAll, ReplaceSelectedArea}) {
        for (const FailOn failOn : {FailOn::SelTextRead, FailOn::SelTextWrite}) {
            if (request == Search && failOn == FailOn::SelTextWrite) continue;  // never writes
            SCOPED_TRACE("request " + std::to_string(request) + ", failing on " +
                         (failOn == FailOn::SelTextRead ? "read" : "write"));
            TextModel model;
            Load(model, u"xxab\nab", 0, 7);
            FailingControl memo(model, failOn);
            RecordingSearchHost host(/*wrap=*/true);
            EXPECT_THROW(RunSearch(memo, host, request, u"ab", u"c"), std::runtime_error);
            EXPECT_TRUE(host.Locked());
            EXPECT_TRUE(host.wrap) << "wrap given back";
            // The host's destructor fails the test if it stayed busy or the text hidden.
        }
    }
}

// "FindNext/Replace" with the request the find window holds (the window itself decides that a
// whole-text mode in its box does not repeat).
TEST(RunFindNext, RepeatsTheLastRequest) {
    struct FindNextCase {
        const char* name;
        int request;
        std::u16string_view search;
        bool runs;
        SearchOutcome outcome;
        std::u16string_view textAfter;
        Position caretAfter;
    };
    // Text "aXa" with the caret after X: a Replace All a -> aa has already run when the request
    // is ReplaceAll, so "aaXaa" with the caret at 0.
    const FindNextCase cases[] = {
        // clang-format off
        {"right after the find window opened",                      NoRequest,  u"a", true,  SearchOutcome::NotRun, u"aXa",       2},
        {"Replace All repeats",                                     ReplaceAll, u"a", true,  SearchOutcome::Found,  u"aaaaXaaaa", 0},
        {"empty search text",                                       Search,     u"",  false, SearchOutcome::NotRun, u"aXa",       2},
        {"Search repeats, stepping over the match under the caret", Search,     u"a", true,  SearchOutcome::NotFound, u"aXa",     3},
        {"Replace repeats",                                         Replace,    u"a", true,  SearchOutcome::Found,  u"aXaa",      4},
        // clang-format on
    };
    for (const FindNextCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextModel memo;
        if (c.request == ReplaceAll) {
            Load(memo, u"aaXaa", 0, 0);
        } else {
            Load(memo, u"aXa", 2, 0);
        }
        RecordingSearchHost host(/*wrap=*/true);
        EXPECT_EQ(RunFindNext(memo, host, c.request, c.search, u"aa"), c.outcome);
        EXPECT_EQ(Show(memo.Text()), Show(c.textAfter));
        EXPECT_EQ(memo.SelStart(), c.caretAfter);
        if (!c.runs) {
            EXPECT_TRUE(host.log.empty());
        }
        EXPECT_TRUE(host.wrap);
    }
}

// After "not found" the next Search or Replace may start at the top: a match at the very start
// is found there, not stepped over, and a text without any leaves the caret where it was.
TEST(RunSearch, StartingAtTheTop) {
    struct TopCase {
        const char* name;
        int request;
        std::u16string_view search;
        SearchOutcome outcome;
        std::u16string_view textAfter;
        Position selStartAfter;
        Position selLengthAfter;
    };
    const TopCase cases[] = {
        // clang-format off
        {"Search finds the match at the start",  Search,  u"ab", SearchOutcome::Found,    u"abXab", 0, 2},
        {"Replace replaces the match there",     Replace, u"ab", SearchOutcome::Found,    u"QXab",  1, 0},
        {"nothing anywhere: the caret stays",    Search,  u"zz", SearchOutcome::NotFound, u"abXab", 4, 0},
        {"Replace finds nothing: caret stays",   Replace, u"zz", SearchOutcome::NotFound, u"abXab", 4, 0},
        // clang-format on
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextModel memo;
        Load(memo, u"abXab", 4, 1);
        RecordingSearchHost host(/*wrap=*/false);
        EXPECT_EQ(RunSearch(memo, host, c.request, c.search, u"Q", SearchStart::AtTop), c.outcome);
        EXPECT_EQ(Show(memo.Text()), Show(c.textAfter));
        EXPECT_EQ(memo.SelStart(), c.selStartAfter);
        EXPECT_EQ(memo.SelLength(), c.selLengthAfter);
    }
}

// ---- Windows over long lines ----

std::u16string Repeat(char16_t unit, std::size_t count) {
    return std::u16string(count, unit);
}

// Runs one Search from `caret` and returns where the caret ends, or nothing when not found.
std::optional<Position> SearchFrom(TextModel& memo, Position caret, std::u16string_view needle) {
    memo.SetSelStart(caret);
    RecordingSearchHost host(/*wrap=*/false);
    RunSearch(memo, host, Search, needle, u"");
    if (!host.caret) return std::nullopt;
    return memo.SelStart();
}

TEST(RunSearch, FindsAnOccurrenceAcrossEveryWindowSeamInsideOneLongLine) {
    // Lines longer than a window, alone and after a short line (which shifts every seam).
    struct Layout {
        const char* name;
        std::u16string prefix;
    };
    const Layout layouts[] = {{"one long line", u""}, {"long line after a short one", u"pq\n"}};
    for (const Layout& layout : layouts) {
        for (const std::u16string_view needle : {u"ab", u"abcdefg"}) {
            for (const Position caret : {Position(0), Position(1234)}) {
                // Every start near the first two seams, wherever the overlap puts the second.
                std::vector<Position> starts;
                for (Position d = -10; d <= 10; ++d) {
                    starts.push_back(caret + SearchChunk + d);
                    starts.push_back(caret + 2 * SearchChunk + d - 8);
                }
                for (const Position start : starts) {
                    SCOPED_TRACE(std::string(layout.name) + ", needle " + Show(needle) +
                                 ", caret " + std::to_string(caret) + ", occurrence at " +
                                 std::to_string(start));
                    // Positions count from the text's start; the prefix's break is CR LF (2).
                    const Position prefixLength = layout.prefix.empty() ? 0 : 4;
                    std::u16string line = Repeat(u'x', 2 * std::size_t(SearchChunk) + 2000);
                    line.replace(std::size_t(start - prefixLength), needle.size(), needle);
                    TextModel memo;
                    memo.SetText(layout.prefix + line);
                    EXPECT_EQ(SearchFrom(memo, caret, needle), start);
                }
            }
        }
    }
}

TEST(RunSearch, ReplaceAcrossAWindowSeamInsideOneLongLine) {
    const Position start = SearchChunk - 1;
    std::u16string line = Repeat(u'x', 2 * std::size_t(SearchChunk));
    line.replace(std::size_t(start), 2, u"ab");
    TextModel memo;
    Load(memo, line, 0, 0);
    RecordingSearchHost host(/*wrap=*/false);
    RunSearch(memo, host, Replace, u"ab", u"Q");
    EXPECT_EQ(memo.Text().find(u"ab"), std::u16string::npos);
    EXPECT_EQ(memo.Text().find(u'Q'), std::size_t(start));
    EXPECT_EQ(memo.SelStart(), start + 1);
}

TEST(RunSearch, FindsASearchTextLongerThanAWindow) {
    // Units without repeats over short stretches, so that the find is not quadratic.
    std::u16string needle;
    for (std::size_t i = 0; i < std::size_t(SearchChunk) + 10; ++i) {
        needle.push_back(char16_t(0x4E00 + i % 1000));
    }
    TextModel memo;
    memo.SetText(u"ab" + needle + u"cd");
    EXPECT_EQ(SearchFrom(memo, 0, needle), 2);
    EXPECT_EQ(SearchFrom(memo, 3, needle), std::nullopt);
}

// Repeated Search from the start visits exactly the non-overlapping occurrences of the read
// form, over lines of every length: short, empty, and longer than one or two windows.
TEST(RunSearch, RepeatedSearchVisitsEveryOccurrenceOfTheReadForm) {
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    std::u16string text;
    const std::size_t lineLengths[] = {0, 5, 300, 90000, 1, 0, 150000, 7, 2, 70000, 69999, 40};
    for (const std::size_t length : lineLengths) {
        for (std::size_t i = 0; i < length; ++i) {
            const auto r = next() % 3000;
            text.push_back(r == 0 ? u'a' : r == 1 ? u'b' : r == 2 ? u'\u0E01' : u'x');
        }
        // Plant occurrences at both ends of the line too.
        if (length >= 6) {
            text.replace(text.size() - length, 2, u"ab");
            text.replace(text.size() - 2, 2, u"ab");
        }
        text.push_back(u'\n');
    }
    TextModel memo;
    memo.SetText(text);
    const std::u16string readForm = memo.Text();

    for (const std::u16string_view needle :
         {std::u16string_view(u"ab"), std::u16string_view(u"a")}) {
        SCOPED_TRACE("needle " + Show(needle));
        std::vector<Position> expected;
        for (std::size_t at = readForm.find(needle); at != std::u16string::npos;
             at = readForm.find(needle, at + needle.size())) {
            expected.push_back(Position(at));
        }
        ASSERT_GE(expected.size(), 10u);
        std::vector<Position> found;
        Position caret = 0;
        while (const std::optional<Position> at = SearchFrom(memo, caret, needle)) {
            found.push_back(*at);
            caret = *at;
            if (found.size() > expected.size()) break;
        }
        EXPECT_EQ(found, expected);
    }
}

TEST(RunSearch, ReplaceAllCanBeStoppedUntilItWritesAndIsOneStepAfter) {
    // Asks to stop at every report from the `stopFrom`-th on.
    class Stopper final : public WorkProgress {
      public:
        explicit Stopper(int stopFrom) : stopFrom_(stopFrom) {}
        bool Report(std::int64_t, std::int64_t) override { return ++reports_ < stopFrom_; }

      private:
        int stopFrom_;
        int reports_ = 0;
    };
    // 50000 positions: three pieces read, a last look before writing, then the writing.
    std::u16string text;
    for (int i = 0; i < 5000; ++i) text += u"abcdefgh\n";
    struct Row {
        int stopFrom;
        SearchOutcome outcome;
        std::vector<bool> parts;  // whether each part of the progress could be stopped
    } rows[] = {
        {1, SearchOutcome::Cancelled, {true}},     // at the first piece read
        {3, SearchOutcome::Cancelled, {true}},     // at the last piece read
        {4, SearchOutcome::Cancelled, {true}},     // read and replaced, nothing written
        {5, SearchOutcome::Found, {true, false}},  // writing goes on to the end
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stopFrom);
        TextModel memo;
        Load(memo, text, 2, 1);
        const std::u16string before = memo.Text();
        Stopper stopper(row.stopFrom);
        RecordingSearchHost host(/*wrap=*/false);
        host.progress = &stopper;
        EXPECT_EQ(RunSearch(memo, host, ReplaceAll, u"cd", u"X"), row.outcome);
        EXPECT_EQ(host.progressParts, row.parts);
        if (row.outcome == SearchOutcome::Cancelled) {
            EXPECT_TRUE(memo.Text() == before);
            EXPECT_EQ(memo.SelStart(), 2);
            EXPECT_EQ(memo.SelLength(), 1);
        } else {
            EXPECT_EQ(memo.Text().find(u"cd"), std::u16string::npos);
            EXPECT_EQ(memo.Text().size(), before.size() - 5000);
        }
        EXPECT_EQ(host.focusCount, 1);
    }
}

// A room that records what each replacement would write and takes it or not.
struct RecordingRoom final : TextRoom {
    bool answer = false;
    std::vector<std::pair<TextSize, std::int64_t>> asked;
    bool MayAdd(TextAddition how, const TextSize& added, std::int64_t replacedUnits) override {
        EXPECT_EQ(how, TextAddition::Replace);
        asked.emplace_back(added, replacedUnits);
        return answer;
    }
};

// Every replacing request asks the room before it writes, with the text it would write in the
// document's units (a break is one unit) and what that takes the place of: Replace All the whole
// new text for the whole old one, since the old stays in the undo history.  Refused, the text,
// the selection and the undo history stay as they were; a search never asks.
TEST(RunSearch, ReplacementsAskTheRoomFirst) {
    struct Case {
        const char* name;
        int request;
        Position selStart, selLength;
        const char16_t* replacement;
        TextSize added;  // bytes unused
        std::int64_t replaced;
        const char16_t* taken;  // the text when the room takes it
    } cases[] = {
        // clang-format off
        {"replace",          Replace,             0, 0, u"XYZ",     {0, 3, 1},  2,  u"aXYZ\r\nab-ab\r\nb"},
        {"replace all",      ReplaceAll,          0, 0, u"L\nL",    {0, 14, 6}, 11, u"aL\r\nL\r\nL\r\nL-L\r\nL\r\nb"},
        {"replace selected", ReplaceSelectedArea, 5, 5, u"WW",      {0, 5, 1},  5,  u"aab\r\nWW-WW\r\nb"},
        // clang-format on
    };
    for (const Case& c : cases) {
        for (const bool answer : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (answer ? ", taken" : ", refused"));
            TextModel memo;
            Load(memo, u"aab\nab-ab\nb", c.selStart, c.selLength);
            RecordingSearchHost host(false);
            RecordingRoom room;
            room.answer = answer;
            host.room = &room;
            const SearchOutcome outcome = RunSearch(memo, host, c.request, u"ab", c.replacement);
            EXPECT_EQ(outcome, answer ? SearchOutcome::Found : SearchOutcome::Refused);
            ASSERT_EQ(room.asked.size(), 1u);
            EXPECT_EQ(room.asked[0].first.units, c.added.units);
            EXPECT_EQ(room.asked[0].first.lines, c.added.lines);
            EXPECT_EQ(room.asked[0].second, c.replaced);
            EXPECT_EQ(Show(memo.Text()), Show(answer ? c.taken : u"aab\r\nab-ab\r\nb"));
            if (!answer) {
                EXPECT_EQ(memo.SelStart(), c.selStart);
                EXPECT_EQ(memo.SelLength(), c.selLength);
            }
        }
    }
    TextModel memo;
    Load(memo, u"aab", 0, 0);
    RecordingSearchHost host(false);
    RecordingRoom room;
    host.room = &room;
    EXPECT_EQ(RunSearch(memo, host, Search, u"ab", u"XYZ"), SearchOutcome::Found);
    EXPECT_TRUE(room.asked.empty());
}

}  // namespace
}  // namespace quenra
