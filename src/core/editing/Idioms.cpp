// Shared idioms over the text-control contract.
#include "editing/Idioms.h"

namespace quenra {

void CollapseToEnd(TextControl& control) {
    const Position end = control.SelStart() + control.SelLength();
    control.SetSelLength(0);
    control.SetSelStart(end);
}

void ReplaceAndMoveOn(TextControl& control, std::u16string_view text) {
    control.SetSelText(text);
    CollapseToEnd(control);
}

void SelectAllByLength(TextControl& control) {
    control.SetSelLength(0);
    control.SetSelStart(0);
    control.SetSelLength(control.TextLength());
}

Position ChunkedRead(TextControl& control, Position start, Position window,
                     const std::function<bool(std::u16string_view piece)>& process) {
    // One batch for the whole read: a widget then moves only its own record of the selection per
    // window and shows the last one at the end.
    EditBatch batch(control);
    Position s = start;
    for (;;) {
        control.SetSelStart(s);
        control.SetSelLength(window);
        const std::u16string piece = control.SelText();
        if (piece.empty()) break;
        s += static_cast<Position>(piece.size());
        if (!process(piece)) break;
    }
    return s;
}

}  // namespace quenra
