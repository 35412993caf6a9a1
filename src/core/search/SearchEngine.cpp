// The find-and-replace engine.  Search and Replace read the text after the caret one window at a
// time through the selection, so that a find in a large document never copies it whole; the
// whole-text modes copy it once and write it back in one assignment.
#include "search/SearchEngine.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "editing/Idioms.h"
#include "encoding/Utf.h"
#include "files/TextPieces.h"
#include "files/TextSize.h"
#include "search/ReplaceText.h"
#include "text/WordBoundaries.h"

namespace quenra {

// A whole word is judged on as much text either side as a word move reads.
static_assert(kSearchContext >= kWordWindow);

namespace {

// Holds the window busy for the length of a run, and releases it, gives word wrap back and shows
// the text again however the run ends, so that an exception thrown half-way (a failed allocation
// on a huge text, say) cannot leave the window unusable or its wrap changed.
class RunLock {
  public:
    explicit RunLock(SearchHost& host) : host_(host) { host_.SetBusy(true); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock() {
        host_.EndProgress();
        RestoreWrap();
        if (textHidden_) host_.SetTextShown(true);
        Release();
    }

    // Positions count logical lines only while wrap is off; the run gives it back at its end.
    void TurnWrapOff() {
        if (!host_.WordWrap()) return;
        host_.SetWordWrap(false);
        wrapTurnedOff_ = true;
    }

    void HideText() {
        host_.SetTextShown(false);
        textHidden_ = true;
    }

    // The ordinary end of a run that worked on the text: wrap as it was (while the text is still
    // hidden, so that it is laid out once), text shown, the window released, and only then the
    // focus (a busy window cannot take it).
    void FinishOnText() {
        host_.EndProgress();
        RestoreWrap();
        host_.SetTextShown(true);
        textHidden_ = false;
        Release();
        host_.FocusText();
    }

    void Release() {
        if (released_) return;
        released_ = true;
        host_.SetBusy(false);
    }

  private:
    void RestoreWrap() {
        if (!wrapTurnedOff_) return;
        wrapTurnedOff_ = false;
        host_.SetWordWrap(true);
    }

    SearchHost& host_;
    bool wrapTurnedOff_ = false;
    bool textHidden_ = false;
    bool released_ = false;
};

// Whether the host's room takes `added` in place of `replacedUnits` units; no room takes all.
bool MayAdd(SearchHost& host, const TextSize& added, std::int64_t replacedUnits) {
    TextRoom* room = host.Room();
    return room == nullptr || room->MayAdd(TextAddition::Replace, added, replacedUnits);
}

// SelText reads every break as the two units CR LF, so a length in units is one in positions.
Position Length(std::u16string_view s) {
    return static_cast<Position>(s.size());
}

// The working text of the whole-text modes: CR units go, so that every break is written back as
// one LF, which the control stores as an ordinary line break.
std::u16string WithoutCr(std::u16string text) {
    std::erase(text, u'\r');
    return text;
}

// The overlap two windows of a line longer than a window share, so that a match across their
// seam lies whole in one of them.
Position Overlap(const Matcher& matcher, Position window) {
    const auto longest = Position(matcher.MaxLength());
    return longest == 0 ? window / 2 : std::max<Position>(longest - 1, 0);
}

// The index of the `k`-th LF (from 1) of `piece` counted from its end, or npos.
std::size_t LfFromEnd(std::u16string_view piece, std::size_t k) {
    std::size_t at = piece.size();
    for (; k > 0; --k) {
        if (at == 0) return std::u16string_view::npos;
        at = piece.rfind(u'\n', at - 1);
        if (at == std::u16string_view::npos) return at;
    }
    return at;
}

// The index of the `k`-th LF (from 1) of `piece`, or npos.
std::size_t LfFromStart(std::u16string_view piece, std::size_t k) {
    std::size_t at = std::u16string_view::npos;
    std::size_t from = 0;
    for (; k > 0; --k) {
        at = piece.find(u'\n', from);
        if (at == std::u16string_view::npos) return at;
        from = at + 1;
    }
    return at;
}

// Forward: each window reads `context` units before the place its matches are taken from, and
// only matches that start before the line that its last line breaks begin (one more than a match
// holds) are taken, so that such a match lies whole in the window with the rest of its line; the
// next window takes its matches from that line on.  A window without so many breaks lies inside a
// line longer than the window: the next one then takes them from the overlap and the context
// before its end, so that a match across the seam lies whole in it with the text around it.
std::optional<TextMatch> FindForward(TextControl& control, const Matcher& matcher, Position from,
                                     Position window, Position context,
                                     Position stop = std::numeric_limits<Position>::max()) {
    const Position total = control.TextLength();
    const Position overlap = Overlap(matcher, window);
    window = std::max(window, 2 * (overlap + context) + 2);
    Position base = from;  // matches are taken from here on
    for (;;) {
        control.SetSelLength(0);
        control.SetSelStart(std::max<Position>(0, base - context));
        const Position at = control.SelStart();
        const Position skip = std::max<Position>(0, base - at);
        control.SetSelLength(window + skip);
        const std::u16string piece = control.SelText();
        const Position n = Length(piece);
        if (n <= skip) return std::nullopt;
        const bool atEnd = at + n >= total;

        Position accept = n;
        if (!atEnd) {
            const std::size_t lf = LfFromEnd(piece, matcher.Breaks() + 1);
            if (lf != std::u16string::npos && Position(lf) >= skip) {
                accept = Position(lf) + 1;
            } else {
                accept = std::max<Position>(skip + 1, n - overlap - context);
            }
        }
        const std::optional<TextMatch> m = matcher.First(piece, std::size_t(skip));
        if (m && Position(m->start) < accept)
            return TextMatch{std::size_t(at) + m->start, m->length};
        if (atEnd || matcher.OutOfTime()) return std::nullopt;
        base = at + accept;
        // Matches from `stop` on have been looked for already (a wrap-around).
        if (base >= stop) return std::nullopt;
    }
}

// Backward: windows that end where the one before began, each read `context` units further.
// Only matches after a window's first line break are taken (its first line may go on before the
// window), unless the window starts at the top; the next window ends at the line after as many
// more breaks as a match holds, so that a match begun on that first line lies whole in it.  Inside
// a line longer than the window, matches are taken from the context on, and the next window
// ends the context and the overlap after this one's start.
std::optional<TextMatch> FindBackward(TextControl& control, const Matcher& matcher, Position end,
                                      Position window, Position context, Position stop = 0) {
    const Position overlap = Overlap(matcher, window);
    window = std::max(window, 2 * (overlap + context) + 2);
    while (end > 0) {
        control.SetSelLength(0);
        control.SetSelStart(std::max<Position>(0, end - window));
        const Position start = control.SelStart();
        control.SetSelLength(end + context - start);
        const std::u16string piece = control.SelText();
        const Position n = std::min(Length(piece), end - start);
        Position accept = 0;
        Position nextEnd = 0;
        if (start > 0) {
            const std::size_t last = LfFromStart(piece, matcher.Breaks() + 1);
            if (last != std::u16string::npos && Position(last) < n) {
                accept = Position(piece.find(u'\n')) + 1;
                nextEnd = start + Position(last) + 1;
            } else {
                accept = std::min(n, context);
                nextEnd = start + context + overlap;
            }
        }
        const std::optional<TextMatch> m = matcher.Last(piece, std::size_t(n));
        if (m && Position(m->start) >= accept)
            return TextMatch{std::size_t(start) + m->start, m->length};
        if (start == 0 || matcher.OutOfTime()) return std::nullopt;
        end = std::min(nextEnd, end - 1);
        // Matches that end at `stop` or sooner have been looked for already (a wrap-around).
        if (end <= stop) return std::nullopt;
    }
    return std::nullopt;
}

// The search text as the read form holds it: each line break CR LF.
std::u16string ReadForm(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out.push_back(u'\r');
        out.push_back(text[i]);
    }
    return out;
}

// The search text as the whole-text modes hold it: each line break one LF.
std::u16string LfForm(std::u16string_view text) {
    return WithoutCr(std::u16string(text));
}

// Every match in `text` (LF breaks), left to right without overlap, taken from pieces cut at line
// breaks so that the folded key and its map never cover more than a piece.
std::vector<TextMatch> AllMatches(const Matcher& matcher, std::u16string_view text) {
    constexpr std::size_t kPiece = 1 << 20;
    std::vector<TextMatch> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.size(), at + kPiece);
        if (end < text.size()) {
            const std::size_t lf = text.rfind(u'\n', end - 1);
            if (lf != std::u16string_view::npos && lf > at) end = lf + 1;
        }
        const std::u16string_view piece = text.substr(at, end - at);
        std::size_t from = 0;
        if (!out.empty() && out.back().End() > at) from = out.back().End() - at;
        matcher.Each(piece, from, [&](const TextMatch& m) {
            out.push_back(TextMatch{at + m.start, m.length});
            return true;
        });
        if (matcher.OutOfTime()) break;
        at = end;
    }
    return out;
}

// `text` with every one of `matches` replaced.
std::u16string ReplaceMatches(std::u16string_view text, const std::vector<TextMatch>& matches,
                              std::u16string_view replacement) {
    std::u16string out;
    std::size_t from = 0;
    for (const TextMatch& m : matches) {
        out.append(text.substr(from, m.start - from));
        out.append(replacement);
        from = m.End();
    }
    out.append(text.substr(from));
    return out;
}

// A plain search of the exact units, which the whole-text modes do with the fast replace.
bool Plain(const SearchOptions& options) {
    return options.matchCase && !options.wholeWord && !options.regex && !options.lookAlike;
}

// Whole-text progress counts each position twice: once read, once written back.
struct ReplaceAllProgress {
    WorkProgress* progress;
    std::int64_t total;
    bool GoOn(std::int64_t done) { return quenra::GoOn(progress, std::min(done, total), total); }
};

// The new text is written back this many units at a time, so that the progress moves.
constexpr std::size_t kWriteBackPiece = 64 * 1024;

// One read of the whole text in pieces, one replacement pass in memory, and the new text written
// back in pieces inside one batch: one undo step and one relayout for the whole text.
SearchOutcome RunReplaceAll(TextControl& control, SearchHost& host, RunLock& lock,
                            std::u16string_view searchText, std::u16string_view replacement,
                            const Matcher& matcher, bool plain, SearchReport* report) {
    lock.HideText();
    // What Select All covers is replaced (a final line break may lie outside it); the user's
    // selection stays until the new text goes in.
    Position length = 0;
    {
        EditBatch batch(control);
        const Position selStart = control.SelStart();
        const Position selLength = control.SelLength();
        SelectAllByLength(control);
        length = control.SelLength();
        control.SetSelLength(0);
        control.SetSelStart(selStart);
        control.SetSelLength(selLength);
    }
    ReplaceAllProgress told{host.StartProgress(true), 2 * std::int64_t(length)};
    std::u16string whole;
    whole.reserve(std::size_t(length));
    Position read = 0;
    std::int64_t lines = 1;
    const bool complete = ReadTextInPieces(control, [&](std::u16string_view piece) {
        if (!told.GoOn(read)) return false;
        piece = piece.substr(0, std::size_t(std::max<Position>(0, length - read)));
        read += Position(piece.size());
        // Every break is written back as one LF, which the control stores as a line break.
        for (const char16_t unit : piece) {
            if (unit == u'\r') continue;
            lines += unit == u'\n';
            whole.push_back(unit);
        }
        return true;
    });
    if (!complete) {
        // Stopped: the text and the selection are as they were.
        lock.FinishOnText();
        return SearchOutcome::Cancelled;
    }
    // The exact search goes by the fast count and replace; the others collect their matches.
    std::vector<TextMatch> matches;
    if (!plain) matches = AllMatches(matcher, whole);
    if (matcher.OutOfTime()) {
        // Stopped: the text and the selection are as they were.
        if (report) report->error = kPatternTooSlow;
        lock.FinishOnText();
        return SearchOutcome::BadPattern;
    }
    const std::size_t count = plain ? CountEvery(whole, searchText) : matches.size();
    if (count == 0) {
        // Nothing found: the text stays wholly selected.
        SelectAllByLength(control);
        lock.FinishOnText();
        return SearchOutcome::NotFound;
    }
    // The new text is judged before it is made, so that a replacement that would multiply the
    // text is refused instead of exhausting the memory.
    const auto n = std::int64_t(count);
    const TextSize replacing = MeasureText(replacement);
    TextSize newText;
    if (plain) {
        const TextSize found = MeasureText(searchText);
        newText.units = std::int64_t(whole.size()) + n * (replacing.units - found.units);
        newText.lines = lines + n * (replacing.lines - found.lines);
    } else {
        newText.units = std::int64_t(whole.size()) + n * replacing.units;
        newText.lines = lines + n * (replacing.lines - 1);
        for (const TextMatch& m : matches) {
            const TextSize found = MeasureText(std::u16string_view(whole).substr(m.start, m.length));
            newText.units -= found.units;
            newText.lines -= found.lines - 1;
        }
    }
    if (!MayAdd(host, newText, std::int64_t(whole.size()))) {
        lock.FinishOnText();
        return SearchOutcome::Refused;
    }
    ReplacedText result;
    if (plain) {
        result = ReplaceEvery(whole, searchText, replacement, count);
    } else {
        result.text = ReplaceMatches(whole, matches, replacement);
        result.count = count;
        matches = std::vector<TextMatch>();
    }
    if (report) report->replaced = result.count;
    whole = std::u16string();
    if (!told.GoOn(length)) {
        lock.FinishOnText();
        return SearchOutcome::Cancelled;
    }
    told.progress = host.StartProgress(false);
    {
        EditBatch batch(control);
        // The first piece replaces the whole text, each further one goes after the one before.
        SelectAllByLength(control);
        const std::u16string_view text = result.text;
        std::size_t at = 0;
        do {
            told.GoOn(length + std::int64_t(double(at) / double(text.size()) * double(length)));
            std::u16string_view piece = text.substr(at, kWriteBackPiece);
            // A surrogate pair goes in whole.
            if (piece.size() < text.size() - at)
                piece = piece.substr(0, CompleteUtf16Prefix(piece));
            ReplaceAndMoveOn(control, piece);
            at += piece.size();
        } while (at < text.size());
    }
    // Caret at the beginning, nothing selected.
    control.SetSelLength(0);
    control.SetSelStart(0);
    lock.FinishOnText();
    return SearchOutcome::Found;
}

SearchOutcome RunReplaceSelectedArea(TextControl& control, SearchHost& host, RunLock& lock,
                                     std::u16string_view searchText,
                                     std::u16string_view replacement, const Matcher& matcher,
                                     bool plain, SearchReport* report) {
    ReplacedText result;
    std::int64_t selected = 0;
    bool outOfTime = false;
    {
        EditBatch batch(control);
        const std::u16string area = WithoutCr(control.SelText());
        selected = std::int64_t(area.size());
        if (plain) {
            result = ReplaceEvery(area, searchText, replacement);
        } else {
            const std::vector<TextMatch> matches = AllMatches(matcher, area);
            if (matcher.OutOfTime()) {
                if (report) report->error = kPatternTooSlow;
                outOfTime = true;
            }
            result.count = outOfTime ? 0 : matches.size();
            result.text = result.count == 0 ? area : ReplaceMatches(area, matches, replacement);
        }
    }
    if (report) report->replaced = result.count;
    if (outOfTime) {
        lock.FinishOnText();
        return SearchOutcome::BadPattern;
    }
    // The rewritten area stays selected.  An area without the search text is not written back:
    // the text and its edit history stay as they were.
    if (result.count == 0) {
        lock.FinishOnText();
        return SearchOutcome::NotFound;
    }
    // Asked outside the batch: the room may show a message.
    if (!MayAdd(host, MeasureText(result.text), selected)) {
        lock.FinishOnText();
        return SearchOutcome::Refused;
    }
    {
        EditBatch batch(control);
        control.SetSelText(result.text);
    }
    lock.FinishOnText();
    return SearchOutcome::Found;
}

// After a find, which of all the matches it is, when the text is small enough to count them.
void CountMatches(TextControl& control, const Matcher& matcher, Position matchStart,
                  SearchReport* report) {
    if (!report || control.TextLength() > kCountedTextLength) return;
    const std::u16string text = control.Text();
    std::size_t total = 0;
    std::size_t index = 0;
    matcher.Each(text, 0, [&](const TextMatch& m) {
        ++total;
        if (Position(m.start) <= matchStart) index = total;
        return true;
    });
    if (index == 0 || matcher.OutOfTime()) return;
    report->index = index;
    report->total = total;
}

SearchOutcome RunSearchOrReplace(TextControl& control, SearchHost& host, RunLock& lock, int request,
                                 std::u16string_view replacement, SearchStart start,
                                 const Matcher& matcher, const SearchOptions& options,
                                 SearchReport* report) {
    lock.HideText();
    control.SetSelLength(0);  // the search starts at the selection's start
    const Position origin = control.SelStart();
    const bool backward = options.backward && request == Search;

    std::optional<TextMatch> found;
    Position base = origin;
    if (start == SearchStart::AtTop) {
        base = backward ? control.TextLength() : 0;
        found = FindInWindows(control, matcher, base, backward);
    } else if (backward) {
        found = FindInWindows(control, matcher, origin, true);
    } else {
        found = FindInWindows(control, matcher, origin, false);
        // A match under the caret is the one found last time: step over it.
        if (found && request == Search && found->start == std::size_t(origin)) {
            base = origin + Position(found->length);
            found = FindInWindows(control, matcher, base, false);
        }
    }
    if (!found && options.wrap && start != SearchStart::AtTop && !matcher.OutOfTime()) {
        // From the other end up to where the search began (a match across that place included);
        // nothing to look at when it began at that end.
        EditBatch batch(control);
        const Position total = control.TextLength();
        if (backward) {
            if (origin < total)
                found = FindBackward(control, matcher, total, SearchChunk, kSearchContext, origin);
        } else if (base > 0) {
            found = FindForward(control, matcher, 0, SearchChunk, kSearchContext, base);
        }
        if (found && report) report->wrapped = true;
    }

    if (!found && matcher.OutOfTime()) {
        control.SetSelLength(0);
        control.SetSelStart(origin);
        if (report) report->error = kPatternTooSlow;
        lock.FinishOnText();
        return SearchOutcome::BadPattern;
    }
    if (!found) {
        // Nothing found: the caret stays where the search began (at the selection's start, or
        // after the match it stepped over); a wrap-around leaves it where the user had it.
        control.SetSelLength(0);
        control.SetSelStart(start == SearchStart::AtTop || options.wrap ? origin : base);
    } else if (request == Search) {
        control.SetSelLength(0);
        control.SetSelStart(Position(found->start));
        // The status bar shows where the match begins; then the match is selected.
        host.CaretMoved(control.CaretPosition());
        control.SetSelLength(Position(found->length));
        CountMatches(control, matcher, Position(found->start), report);
    } else if (!MayAdd(host, MeasureText(replacement), std::int64_t(found->length))) {
        // Refused: the caret goes back where the user had it.
        control.SetSelLength(0);
        control.SetSelStart(origin);
        lock.FinishOnText();
        return SearchOutcome::Refused;
    } else {
        control.SetSelLength(0);
        control.SetSelStart(Position(found->start));
        control.SetSelLength(Position(found->length));
        ReplaceAndMoveOn(control, replacement);
        host.CaretMoved(control.CaretPosition());
    }
    lock.FinishOnText();
    return found ? SearchOutcome::Found : SearchOutcome::NotFound;
}

bool IsRequest(int request) {
    return request == Search || request == Replace || request == ReplaceAll ||
           request == ReplaceSelectedArea;
}

}  // namespace

std::optional<TextMatch> FindInWindows(TextControl& control, const Matcher& matcher, Position from,
                                       bool backward, Position window, Position context) {
    // The windows are selections: a widget must not lay out and scroll to every one of them.
    EditBatch batch(control);
    return backward ? FindBackward(control, matcher, from, window, context)
                    : FindForward(control, matcher, from, window, context);
}

SearchOutcome RunSearch(TextControl& control, SearchHost& host, int request,
                        std::u16string_view searchText, std::u16string_view replacement,
                        SearchStart start) {
    return RunSearch(control, host, request, searchText, replacement, start, SearchOptions{});
}

SearchOutcome RunSearch(TextControl& control, SearchHost& host, int request,
                        std::u16string_view searchText, std::u16string_view replacement,
                        SearchStart start, const SearchOptions& options, SearchReport* report) {
    if ((request == ReplaceAll || request == ReplaceSelectedArea) && searchText == replacement) {
        // Replacing a text by itself everywhere would rewrite the document for nothing.
        host.SetBusy(false);
        return SearchOutcome::NotRun;
    }
    RunLock lock(host);
    if (!IsRequest(request) || searchText.empty()) return SearchOutcome::NotRun;

    const bool wholeText = request == ReplaceAll || request == ReplaceSelectedArea;
    // The whole-text modes work on LF breaks, the others on the read form's CR LF.
    const std::u16string search = wholeText ? LfForm(searchText) : ReadForm(searchText);
    MatcherOrError made = MakeMatcher(search, options);
    if (!made.matcher) {
        if (made.error.empty()) return SearchOutcome::NotRun;
        if (report) report->error = made.error;
        return SearchOutcome::BadPattern;
    }

    lock.TurnWrapOff();

    const bool plain = Plain(options);
    switch (request) {
        case ReplaceAll:
            return RunReplaceAll(control, host, lock, search, replacement, *made.matcher, plain,
                                 report);
        case ReplaceSelectedArea:
            return RunReplaceSelectedArea(control, host, lock, search, replacement, *made.matcher,
                                          plain, report);
        default:
            return RunSearchOrReplace(control, host, lock, request, replacement, start,
                                      *made.matcher, options, report);
    }
}

SearchOutcome RunFindNext(TextControl& control, SearchHost& host, int request,
                          std::u16string_view searchText, std::u16string_view replacement,
                          SearchStart start, const SearchOptions& options, SearchReport* report) {
    if (searchText.empty()) return SearchOutcome::NotRun;
    return RunSearch(control, host, request, searchText, replacement, start, options, report);
}

}  // namespace quenra
