// Whole-text reading in pieces with the seams kept between characters.
#include "files/TextPieces.h"

#include <string>

#include "editing/Idioms.h"
#include "encoding/Utf.h"

namespace quenra {

bool ReadTextInPieces(TextControl& control,
                      const std::function<bool(std::u16string_view piece)>& process,
                      Position window) {
    const Position selStart = control.SelStart();
    const Position selLength = control.SelLength();
    std::u16string joined;
    char16_t carried = 0;  // a high surrogate held back from the end of the last piece
    bool complete = true;
    {
        EditBatch batch(control);
        control.SetSelLength(0);
        ChunkedRead(control, 0, window, [&](std::u16string_view piece) {
            // With D83D held back and a next piece starting DE00, process gets D83D DE00 together;
            // piece then views joined, which outlives the call.
            if (carried != 0) {
                joined.assign(1, carried);
                joined.append(piece);
                piece = joined;
                carried = 0;
            }
            const std::size_t whole = CompleteUtf16Prefix(piece);
            // At most one unit is held back, so a piece of just a high surrogate reaches process
            // as an empty view.
            if (whole < piece.size()) carried = piece.back();
            complete = process(piece.substr(0, whole));
            return complete;
        });
        // A high surrogate ending the text has no next piece to join, so it goes out alone, unless
        // process has stopped.
        if (complete && carried != 0) complete = process(std::u16string_view(&carried, 1));
        // Reached after an early stop too, still inside the batch.
        control.SetSelStart(selStart);
        control.SetSelLength(selLength);
    }
    return complete;
}

}  // namespace quenra
