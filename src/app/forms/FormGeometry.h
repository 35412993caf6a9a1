// Placement rules shared by the windows, which put their controls at designed coordinates
// rather than in layouts.
#pragma once

#include <QLabel>
#include <QRect>

namespace quenra {

// Labels grow to their text, so that a text longer than the box it was laid out for, or a
// fallback font wider than the intended one, is never clipped.  The laid-out box stays the least
// size and the top-left corner never moves.
inline void FitLabel(QLabel* label, const QRect& designed) {
    label->setGeometry(QRect(designed.topLeft(), designed.size().expandedTo(label->sizeHint())));
}

}  // namespace quenra
