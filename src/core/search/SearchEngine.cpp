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

// Disables the memo, the file menu and both find commands for the length of a run, and enables
// them and the find window again however the run ends, so that an exception thrown half-way (a
// failed allocation on a huge text, say) cannot leave the window unusable.
class RunLock {
  public:
    explicit RunLock(SearchHost& host) : host_(host) {
        for (const SearchElement element : kSearchElements) {
            if (element != SearchElement::FindWindow) host_.SetEnabled(element, false);
        }
    }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock() {
        if (memoHidden_) host_.SetMemoVisible(true);
        Release();
    }

    void HideMemo() {
        host_.SetMemoVisible(false);
        memoHidden_ = true;
    }

    // The ordinary end of a run that worked on the text: memo shown, everything enabled, and
    // only then the focus (a disabled widget cannot take it).
    void FinishOnMemo() {
        host_.SetMemoVisible(true);
        memoHidden_ = false;
        Release();
        host_.FocusMemo();
    }

    void Release() {
        if (released_) return;
        released_ = true;
        for (const SearchElement element : kSearchElements) host_.SetEnabled(element, true);
    }

  private:
    SearchHost& host_;
    bool memoHidden_ = false;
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
std::optional<Position> FindAfterCaret(TextControl& memo, std::u16string_view needle) {
    // The windows are selections: a widget must not lay out and scroll to every one of them.
    EditBatch batch(memo);
    const Position base = memo.SelStart();
    const Position needleLength = Length(needle);
    // A needle longer than the window could never lie whole inside one.
    const Position window = std::max(SearchChunk, 2 * needleLength);
    Position offset = 0;
    for (;;) {
        memo.SetSelLength(window);
        const std::u16string piece = memo.SelText();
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
        memo.SetSelStart(base + offset);
    }
}

void RunReplaceAll(TextControl& memo, SearchHost& host, RunLock& lock,
                   std::u16string_view searchText, std::u16string_view replacement) {
    ReplacedText result;
    bool found = false;
    {
        // One read of the whole text, one undo step and one relayout for the whole text.
        EditBatch batch(memo);
        SelectAllByLength(memo);
        std::u16string whole = memo.SelText();
        found = whole.find(searchText) != std::u16string::npos;
        if (found) {
            result = ReplaceEvery(WithoutCr(std::move(whole)), searchText, replacement);
            memo.SetSelText(result.text);
        }
    }
    if (!found) {
        lock.FinishOnMemo();  // nothing found: the text stays wholly selected
        return;
    }
    memo.SetSelLength(0);  // caret at the beginning, nothing selected
    if (result.count > 0) host.MarkDocumentModified();
    lock.FinishOnMemo();
}

void RunReplaceSelectedArea(TextControl& memo, SearchHost& host, RunLock& lock,
                            std::u16string_view searchText, std::u16string_view replacement) {
    ReplacedText result;
    {
        EditBatch batch(memo);
        result = ReplaceEvery(WithoutCr(memo.SelText()), searchText, replacement);
        memo.SetSelText(result.text);  // the rewritten area stays selected
    }
    if (result.count > 0) host.MarkDocumentModified();
    lock.FinishOnMemo();
}

void RunSearchOrReplace(TextControl& memo, SearchHost& host, RunLock& lock, int request,
                        std::u16string_view searchText, std::u16string_view replacement) {
    lock.HideMemo();
    memo.SetSelLength(0);  // the search starts at the selection's start

    const Position needleLength = Length(searchText);
    if (request == Search) {
        // A match under the caret is the one found last time: step over it.
        const Position caret = memo.SelStart();
        memo.SetSelLength(needleLength);
        if (memo.SelText().find(searchText) != std::u16string::npos) {
            memo.SetSelLength(0);
            memo.SetSelStart(caret + needleLength);
        }
    }
    memo.SetSelLength(0);
    memo.SetSelStart(memo.SelStart());
    const Position base = memo.SelStart();

    const std::optional<Position> offset = FindAfterCaret(memo, searchText);
    if (!offset) {
        memo.SetSelLength(0);
        memo.SetSelStart(base);
    } else if (request == Search) {
        memo.SetSelLength(0);
        memo.SetSelStart(base + *offset);
    } else {
        memo.SetSelStart(base + *offset);
        memo.SetSelLength(needleLength);
        ReplaceAndMoveOn(memo, replacement);
        host.MarkDocumentModified();
    }
    if (offset) host.SetStatusPanel(kLineColPanel, LineColText(memo.CaretPosition()));
    lock.FinishOnMemo();
}

bool IsRequest(int request) {
    return request == Search || request == Replace || request == ReplaceAll ||
           request == ReplaceSelectedArea;
}

}  // namespace

void RunSearch(TextControl& memo, SearchHost& host, int request, std::u16string_view searchText,
               std::u16string_view replacement) {
    if ((request == ReplaceAll || request == ReplaceSelectedArea) && searchText == replacement) {
        // Replacing a text by itself everywhere would rewrite the document for nothing.
        host.SetEnabled(SearchElement::FindWindow, true);
        return;
    }
    RunLock lock(host);
    if (!IsRequest(request) || searchText.empty()) return;

    // Positions count logical lines only while wrap is off; it stays off after the run.
    if (host.WordWrap()) {
        host.SetWordWrap(false);
        host.SetWrapToggleCaption(kWrapOffToggleCaption);
        host.SetStatusPanel(kWrapPanel, kWrapOffPanelText);
    }

    switch (request) {
        case ReplaceAll:
            RunReplaceAll(memo, host, lock, searchText, replacement);
            break;
        case ReplaceSelectedArea:
            RunReplaceSelectedArea(memo, host, lock, searchText, replacement);
            break;
        default:
            RunSearchOrReplace(memo, host, lock, request, searchText, replacement);
            break;
    }
}

bool RunFindNext(TextControl& memo, SearchHost& host, int request, int modeIndex,
                 std::u16string_view searchText, std::u16string_view replacement) {
    if (searchText.empty() || modeIndex >= 2) return false;
    RunSearch(memo, host, request, searchText, replacement);
    return true;
}

}  // namespace quenra
