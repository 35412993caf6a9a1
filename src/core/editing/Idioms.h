// Small compositions of text-control operations that many commands share.
#pragma once

#include <functional>
#include <string_view>

#include "editing/TextControl.h"

namespace quenra {

// Holds an edit batch of a control open for its lifetime.
class EditBatch {
  public:
    explicit EditBatch(TextControl& control) : control_(control) { control_.BeginEditBatch(); }
    ~EditBatch() { control_.EndEditBatch(); }
    EditBatch(const EditBatch&) = delete;
    EditBatch& operator=(const EditBatch&) = delete;

  private:
    TextControl& control_;
};

// Caret to the end of the selection, nothing selected.
void CollapseToEnd(TextControl& control);

// Replace the selection by text and put the caret after it.
void ReplaceAndMoveOn(TextControl& control, std::u16string_view text);

// Selects everything by length: SelLength 0, SelStart 0, SelLength = length of Text.
void SelectAllByLength(TextControl& control);

// Reads the text from `start` in windows of `window` positions through the selection, calling
// `process` with each piece until a window reads nothing or `process` returns false.  Returns
// the position after the last piece read.  Hiding the control, wrap handling and restoring
// the caret are the caller's business (they differ between commands).  The read runs inside an
// edit batch, so `process` must not run an event loop (no dialogs).
Position ChunkedRead(TextControl& control, Position start, Position window,
                     const std::function<bool(std::u16string_view piece)>& process);

}  // namespace quenra
