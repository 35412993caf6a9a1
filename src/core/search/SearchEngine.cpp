// The find-and-replace engine.  Search and Replace read the text after the caret one window at a
// time through the selection, so that a find in a large document never copies it whole; the
// whole-text modes copy it once and write it back in one assignment.
#include "search/SearchEngine.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editing/Idioms.h"
#include "encoding/Utf.h"
#include "files/TextPieces.h"
#include "files/TextSize.h"
#include "search/ReplaceText.h"

namespace quenra {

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

// Finds the first occurrence of `needle` at or after the caret, reading the text in windows.
// Returns its offset from the caret.  Each window is cut back to its last line break, so that an
// occurrence (a single line) never straddles two windows.  A window without a break lies inside
// a line longer than the window; the next one then starts needle-length-minus-one units before
// its end, so that an occurrence across the seam lies whole in the next window.
std::optional<Position> FindAfterCaret(TextControl& control, std::u16string_view needle) {
    // The windows are selections: a widget must not lay out and scroll to every one of them.
    EditBatch batch(control);
    const Position base = control.SelStart();
    const Position needleLength = Length(needle);
    // A needle longer than the window could never lie whole inside one.
    const Position window = std::max(SearchChunk, 2 * needleLength);
    Position offset = 0;
    for (;;) {
        control.SetSelLength(window);
        const std::u16string piece = control.SelText();
        const Position n = Length(piece);
        if (n == 0) return std::nullopt;

        // Cut back to the last break; a break at index 0 alone would leave nothing to search.
        Position cut = n;
        Position breakLength = 0;
        const std::size_t lf = piece.rfind(u'\n');
        if (lf != std::u16string::npos && lf >= 1) {
            const bool crLf = piece[lf - 1] == u'\r';
            cut = Position(lf) - (crLf ? 1 : 0);
            breakLength = crLf ? 2 : 1;
        }
        const std::u16string_view searched = std::u16string_view(piece).substr(0, std::size_t(cut));
        const std::size_t at = searched.find(needle);
        if (at != std::u16string_view::npos) return offset + Position(at);

        if (n == 1) return std::nullopt;
        if (breakLength > 0) {
            offset += cut + breakLength;
        } else {
            // Fewer units than the needle means the end of the text: a window pulled back before
            // a break still holds about `window` units, and window >= 2 * needleLength.
            const Position step = n - (needleLength - 1);
            if (step < 1) return std::nullopt;
            offset += step;
        }
        control.SetSelStart(base + offset);
    }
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
                            std::u16string_view searchText, std::u16string_view replacement) {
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
    const std::size_t count = CountEvery(whole, searchText);
    if (count == 0) {
        // Nothing found: the text stays wholly selected.
        SelectAllByLength(control);
        lock.FinishOnText();
        return SearchOutcome::NotFound;
    }
    // The new text is judged before it is made, so that a replacement that would multiply the
    // text is refused instead of exhausting the memory.
    const auto n = std::int64_t(count);
    const TextSize found = MeasureText(searchText);
    const TextSize replacing = MeasureText(replacement);
    TextSize newText;
    newText.units = std::int64_t(whole.size()) + n * (replacing.units - found.units);
    newText.lines = lines + n * (replacing.lines - found.lines);
    if (!MayAdd(host, newText, std::int64_t(whole.size()))) {
        lock.FinishOnText();
        return SearchOutcome::Refused;
    }
    ReplacedText result = ReplaceEvery(whole, searchText, replacement, count);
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
                                     std::u16string_view replacement) {
    ReplacedText result;
    std::int64_t selected = 0;
    {
        EditBatch batch(control);
        const std::u16string area = WithoutCr(control.SelText());
        selected = std::int64_t(area.size());
        result = ReplaceEvery(area, searchText, replacement);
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

SearchOutcome RunSearchOrReplace(TextControl& control, SearchHost& host, RunLock& lock, int request,
                                 std::u16string_view searchText, std::u16string_view replacement,
                                 SearchStart start) {
    lock.HideText();
    control.SetSelLength(0);  // the search starts at the selection's start
    const Position origin = control.SelStart();

    const Position needleLength = Length(searchText);
    if (start == SearchStart::AtTop) {
        control.SetSelStart(0);
    } else if (request == Search) {
        // A match under the caret is the one found last time: step over it.
        control.SetSelLength(needleLength);
        if (control.SelText().find(searchText) != std::u16string::npos) {
            control.SetSelLength(0);
            control.SetSelStart(origin + needleLength);
        }
    }
    control.SetSelLength(0);
    const Position base = control.SelStart();

    const std::optional<Position> offset = FindAfterCaret(control, searchText);
    if (!offset) {
        // A wrap-around that found nothing leaves the caret where the user had it.
        control.SetSelLength(0);
        control.SetSelStart(start == SearchStart::AtTop ? origin : base);
    } else if (request == Search) {
        control.SetSelLength(0);
        control.SetSelStart(base + *offset);
        // The status bar shows where the match begins; then the match is selected.
        host.CaretMoved(control.CaretPosition());
        control.SetSelLength(needleLength);
    } else if (!MayAdd(host, MeasureText(replacement), MeasureText(searchText).units)) {
        // Refused: the caret goes back where the user had it.
        control.SetSelLength(0);
        control.SetSelStart(origin);
        lock.FinishOnText();
        return SearchOutcome::Refused;
    } else {
        control.SetSelStart(base + *offset);
        control.SetSelLength(needleLength);
        ReplaceAndMoveOn(control, replacement);
        host.CaretMoved(control.CaretPosition());
    }
    lock.FinishOnText();
    return offset ? SearchOutcome::Found : SearchOutcome::NotFound;
}

bool IsRequest(int request) {
    return request == Search || request == Replace || request == ReplaceAll ||
           request == ReplaceSelectedArea;
}

}  // namespace

SearchOutcome RunSearch(TextControl& control, SearchHost& host, int request,
                        std::u16string_view searchText, std::u16string_view replacement,
                        SearchStart start) {
    if ((request == ReplaceAll || request == ReplaceSelectedArea) && searchText == replacement) {
        // Replacing a text by itself everywhere would rewrite the document for nothing.
        host.SetBusy(false);
        return SearchOutcome::NotRun;
    }
    RunLock lock(host);
    if (!IsRequest(request) || searchText.empty()) return SearchOutcome::NotRun;

    lock.TurnWrapOff();

    switch (request) {
        case ReplaceAll:
            return RunReplaceAll(control, host, lock, searchText, replacement);
        case ReplaceSelectedArea:
            return RunReplaceSelectedArea(control, host, lock, searchText, replacement);
        default:
            return RunSearchOrReplace(control, host, lock, request, searchText, replacement, start);
    }
}

SearchOutcome RunFindNext(TextControl& control, SearchHost& host, int request,
                          std::u16string_view searchText, std::u16string_view replacement,
                          SearchStart start) {
    if (searchText.empty()) return SearchOutcome::NotRun;
    return RunSearch(control, host, request, searchText, replacement, start);
}

}  // namespace quenra
