// Placement rules shared by the windows, which put their controls at designed coordinates
// rather than in layouts, and keep the small windows on a screen and clear of the text.
#pragma once

#include <QLabel>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>

class QScreen;

namespace quenra {

// Labels grow to their text, so that a text longer than the box it was laid out for, or a
// fallback font wider than the intended one, is never clipped.  The laid-out box stays the least
// size and the top-left corner never moves.
inline void FitLabel(QLabel* label, const QRect& designed) {
    label->setGeometry(QRect(designed.topLeft(), designed.size().expandedTo(label->sizeHint())));
}

// How much contents designed at `designed` (device-independent pixels) must shrink, evenly in
// both directions, to fit in `room`: 1 when they fit as designed, never more.  An empty room
// gives the smallest positive scale rather than 0, so that nothing ends up with no size.
double FitScale(QSize designed, QSize room);

// A designed rectangle or size at `scale`: edges rounded to the nearest pixel, so that boxes
// that touch as designed still touch; at scale 1 the designed values themselves.
QRect ScaledRect(const QRect& designed, double scale);
QSize ScaledSize(QSize designed, double scale);

// The top-left corner that moves `frame` into `available` by the least distance.  A frame wider
// or taller than `available` keeps its left or top edge on the available area's.
QPoint ClampInto(const QRect& frame, const QRect& available);

// Where a window whose frame is `frame` opens beside `anchor` (the main window's frame) without
// covering it, inside `available`: just below it, else to its right, else above, else to its
// left, each side slid along the anchor to stay inside `available`.  A side that would cover one
// of `others` (windows already open beside the anchor) is taken only when no side is clear of
// them, nor any side of one of them that is clear of the anchor and of them all.  When no side
// has the room, the spot inside `available` that covers the least of the
// anchor.  Returns the frame's top-left.
QPoint PlaceBeside(const QRect& anchor, QSize frame, const QRect& available,
                   const QList<QRect>& others = {});

// Whether `frame` lies wholly inside one of the `areas` (the screens' available geometries).
bool OnOneOf(const QRect& frame, const QList<QRect>& areas);

// The screen that holds the most of `area`, or, when it lies on none, the one nearest to it;
// the primary screen when there is no other answer.
QScreen* ScreenNearest(const QRect& area);

// The thickness of a window's frame on each side: its own once it has been shown, else, as the
// best guess before the window system has framed it, that of `framed` (the main window).
QMargins FrameMargins(const QWidget* window, const QWidget* framed);

// A window whose contents are fixed drawings or boxes at designed coordinates.  It shows at its
// designed size wherever that fits; on a screen too small for it (a small display, or a large
// scale factor) it shrinks evenly, its contents and their click areas with it.
class FittedWindow : public QWidget {
  public:
    FittedWindow(QWidget* parent, Qt::WindowFlags flags, QSize designed);

    QSize DesignedSize() const { return designed_; }
    double Scale() const { return scale_; }
    // Shrinks the window (the frame left out) to fit in `room`, or gives it back its designed
    // size when that fits; returns the scale chosen.
    double FitInto(QSize room);

  protected:
    // Lays the contents out at `scale` of their designed geometry; the window's own size is
    // already set.
    virtual void ApplyScale(double scale) = 0;

  private:
    QSize designed_;
    double scale_ = 1.0;
};

}  // namespace quenra
