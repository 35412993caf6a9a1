// Reading the whole text of a control piece by piece, as saving, the exports and the check for
// characters an encoding cannot hold all do: through the selection, never as one string.
#pragma once

#include <algorithm>
#include <functional>
#include <string_view>

#include "editing/TextControl.h"
#include "editing/WorkProgress.h"

namespace quenra {

// Positions taken from the control per step.  A line break counts as two positions and reads as
// CR LF, so a piece has as many units as the positions it covers.
inline constexpr Position SavePiece = 20000;

// Calls `process` with the whole text in order, in pieces of about `window` units with line
// breaks as CR LF.  A surrogate pair that a window cuts in two goes whole into the next piece,
// so every piece holds whole characters.  Stops when `process` returns false and then returns
// false.  The selection is as before afterwards; hiding the control meanwhile is the caller's
// business.  `process` runs inside an edit batch and must not run an event loop.
bool ReadTextInPieces(TextControl& control,
                      const std::function<bool(std::u16string_view piece)>& process,
                      Position window = SavePiece);

// Tells a WorkProgress how far a whole-text read has come: GoOn before each piece, with the
// positions read before it of the text's length.  Once the progress has asked to stop it
// stays stopped.
class PieceProgress {
  public:
    PieceProgress(TextControl& control, WorkProgress* progress)
        : progress_(progress), total_(progress != nullptr ? control.TextLength() : 0) {}

    bool GoOn(std::u16string_view piece) {
        if (!stopped_) stopped_ = !quenra::GoOn(progress_, std::min(done_, total_), total_);
        done_ += Position(piece.size());
        return !stopped_;
    }
    bool Stopped() const { return stopped_; }

  private:
    WorkProgress* progress_;
    Position total_;
    Position done_ = 0;
    bool stopped_ = false;
};

}  // namespace quenra
