// The find-and-replace engine.  Search and Replace read the text after the caret one window at a
// time through the selection, so that a find in a large document never copies it whole; the
// whole-text modes copy it once and write it back in one assignment.
#include "search/SearchEngine.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editing/Idioms.h"
#include "search/ReplaceFirst.h"

namespace quenra {

namespace {

// Holds the window busy for the length of a run, and releases it and shows the text again
// however the run ends, so that an exception thrown half-way (a failed allocation on a huge text,
// say) cannot leave the window unusable.
class RunLock {
  public:
    explicit RunLock(SearchHost& host) : host_(host) { host_.SetBusy(true); }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock() {
        if (textHidden_) host_.SetTextShown(true);
        Release();
    }

    void HideText() {
        host_.SetTextShown(false);
        textHidden_ = true;
    }

    // The ordinary end of a run that worked on the text: text shown, the window released, and
    // only then the focus (a busy window cannot take it).
    void FinishOnText() {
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
    SearchHost& host_;
    bool textHidden_ = false;
    bool released_ = false;
};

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

void RunReplaceAll(TextControl& control, RunLock& lock, std::u16string_view searchText,
                   std::u16string_view replacement) {
    ReplacedText result;
    bool found = false;
    {
        // One read of the whole text, one undo step and one relayout for the whole text.
        EditBatch batch(control);
        SelectAllByLength(control);
        std::u16string whole = control.SelText();
        found = whole.find(searchText) != std::u16string::npos;
        if (found) {
            result = ReplaceEvery(WithoutCr(std::move(whole)), searchText, replacement);
            control.SetSelText(result.text);
        }
    }
    if (!found) {
        lock.FinishOnText();  // nothing found: the text stays wholly selected
        return;
    }
    control.SetSelLength(0);  // caret at the beginning, nothing selected
    lock.FinishOnText();
}

void RunReplaceSelectedArea(TextControl& control, RunLock& lock, std::u16string_view searchText,
                            std::u16string_view replacement) {
    {
        EditBatch batch(control);
        const ReplacedText result =
            ReplaceEvery(WithoutCr(control.SelText()), searchText, replacement);
        // The rewritten area stays selected.  An area without the search text is not written
        // back: the text and its edit history stay as they were.
        if (result.count > 0) control.SetSelText(result.text);
    }
    lock.FinishOnText();
}

void RunSearchOrReplace(TextControl& control, SearchHost& host, RunLock& lock, int request,
                        std::u16string_view searchText, std::u16string_view replacement) {
    lock.HideText();
    control.SetSelLength(0);  // the search starts at the selection's start

    const Position needleLength = Length(searchText);
    if (request == Search) {
        // A match under the caret is the one found last time: step over it.
        const Position caret = control.SelStart();
        control.SetSelLength(needleLength);
        if (control.SelText().find(searchText) != std::u16string::npos) {
            control.SetSelLength(0);
            control.SetSelStart(caret + needleLength);
        }
    }
    control.SetSelLength(0);
    const Position base = control.SelStart();

    const std::optional<Position> offset = FindAfterCaret(control, searchText);
    if (!offset) {
        control.SetSelLength(0);
        control.SetSelStart(base);
    } else if (request == Search) {
        control.SetSelLength(0);
        control.SetSelStart(base + *offset);
    } else {
        control.SetSelStart(base + *offset);
        control.SetSelLength(needleLength);
        ReplaceAndMoveOn(control, replacement);
    }
    if (offset) host.CaretMoved(control.CaretPosition());
    lock.FinishOnText();
}

bool IsRequest(int request) {
    return request == Search || request == Replace || request == ReplaceAll ||
           request == ReplaceSelectedArea;
}

}  // namespace

void RunSearch(TextControl& control, SearchHost& host, int request, std::u16string_view searchText,
               std::u16string_view replacement) {
    if ((request == ReplaceAll || request == ReplaceSelectedArea) && searchText == replacement) {
        // Replacing a text by itself everywhere would rewrite the document for nothing.
        host.SetBusy(false);
        return;
    }
    RunLock lock(host);
    if (!IsRequest(request) || searchText.empty()) return;

    // Positions count logical lines only while wrap is off; it stays off after the run.
    if (host.WordWrap()) host.TurnWordWrapOff();

    switch (request) {
        case ReplaceAll:
            RunReplaceAll(control, lock, searchText, replacement);
            break;
        case ReplaceSelectedArea:
            RunReplaceSelectedArea(control, lock, searchText, replacement);
            break;
        default:
            RunSearchOrReplace(control, host, lock, request, searchText, replacement);
            break;
    }
}

bool RunFindNext(TextControl& control, SearchHost& host, int request,
                 std::u16string_view searchText, std::u16string_view replacement) {
    if (searchText.empty()) return false;
    RunSearch(control, host, request, searchText, replacement);
    return true;
}

}  // namespace quenra
