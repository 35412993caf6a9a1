// Placement rules shared by the windows.
#include "windows/FormGeometry.h"

#include <array>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quenra {
namespace {

// The smallest scale a window is given: below it nothing would be readable anyway.
constexpr double kLeastScale = 0.05;

int Round(double value) {
    return int(std::lround(value));
}

// The area that two rectangles share, 0 when they are apart.
long long Overlap(const QRect& a, const QRect& b) {
    const QRect shared = a.intersected(b);
    // Widened before multiplying, so that the area of large rectangles does not overflow an int.
    return shared.isEmpty() ? 0 : (long long)shared.width() * shared.height();
}

// How far a point lies outside a rectangle (0 inside), squared.
long long DistanceSquared(const QRect& area, const QPoint& point) {
    // right() is the last column inside. For columns 0 to 99, x = 120 gives max(-120, 0, 21) = 21,
    // and x = 99 gives 0.
    const long long dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const long long dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

}  // namespace

double FitScale(QSize designed, QSize room) {
    if (designed.width() <= 0 || designed.height() <= 0) return 1.0;
    const double across = double(room.width()) / designed.width();
    const double down = double(room.height()) / designed.height();
    // The tighter direction decides: 800x600 in a room of 400x450 gives min(0.5, 0.75) = 0.5. A
    // window is not enlarged beyond 1, and an empty room gives kLeastScale.
    return std::clamp(std::min(across, down), kLeastScale, 1.0);
}

QRect ScaledRect(const QRect& designed, double scale) {
    if (scale == 1.0) return designed;
    const int left = Round(designed.x() * scale);
    const int top = Round(designed.y() * scale);
    // Edges are rounded, not widths, so neighbours still meet without gap or overlap. At 0.5,
    // columns 0-5 and 5-10 become 0-3 and 3-5, widths 3 and 2.
    const int right = Round((designed.x() + designed.width()) * scale);
    const int bottom = Round((designed.y() + designed.height()) * scale);
    // At least one pixel each way, so that a thin item does not vanish at a small scale.
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

QSize ScaledSize(QSize designed, double scale) {
    // Going through ScaledRect rounds the window's size just as it rounds the far edges of the
    // items inside it.
    return ScaledRect(QRect(QPoint(0, 0), designed), scale).size();
}

QPoint ClampInto(const QRect& frame, const QRect& available) {
    // Right and bottom first, then left and top, so that an oversized frame keeps its top-left
    // corner (and with it the title bar) on the screen.
    const int x = std::max(std::min(frame.x(), available.x() + available.width() - frame.width()),
                           available.x());
    // In either direction: a frame 300 wide at 900 in an area from 0 to 1000 moves to 700; one
    // 1200 wide gives min(900, -200), raised to 0.
    const int y = std::max(std::min(frame.y(), available.y() + available.height() - frame.height()),
                           available.y());
    return {x, y};
}

QPoint PlaceBeside(const QRect& anchor, QSize frame, const QRect& available,
                   const QList<QRect>& others) {
    // The order of the four places is the order of preference. bottom() and right() are the last
    // pixels inside, hence the + 1.
    const auto sidesOf = [&frame](const QRect& next) {
        return std::array<QPoint, 4>{{
            {next.left(), next.bottom() + 1},            // below
            {next.right() + 1, next.top()},              // right
            {next.left(), next.top() - frame.height()},  // above
            {next.left() - frame.width(), next.top()},   // left
        }};
    };
    const auto clearOfOthers = [&](const QRect& placed) {
        return std::none_of(others.begin(), others.end(),
                            [&](const QRect& other) { return placed.intersects(other); });
    };
    QPoint best;
    std::optional<QPoint> clearOfAnchorOnly;
    long long bestOverlap = std::numeric_limits<long long>::max();
    for (const QPoint& side : sidesOf(anchor)) {
        // Clamping can push the frame back over the anchor, so the overlap is measured only
        // afterwards.
        const QPoint at = ClampInto(QRect(side, frame), available);
        const QRect placed(at, frame);
        const long long covered = Overlap(placed, anchor);
        if (covered == 0 && available.contains(placed)) {
            if (clearOfOthers(placed)) return at;
            // Free of the anchor but over another window: the first such place is kept in case no
            // clear one turns up.
            if (!clearOfAnchorOnly) clearOfAnchorOnly = at;
            continue;
        }
        // Reached when the place covers the anchor or the frame does not fit the area. On a tie
        // the earlier side stays.
        if (covered < bestOverlap) {
            bestOverlap = covered;
            best = at;
        }
    }
    // Every side of the anchor is taken: beside one of the others, still clear of them all.
    for (const QRect& other : others) {
        for (const QPoint& side : sidesOf(other)) {
            const QPoint at = ClampInto(QRect(side, frame), available);
            const QRect placed(at, frame);
            if (available.contains(placed) && !placed.intersects(anchor) && clearOfOthers(placed))
                return at;
        }
    }
    // Covering another window is preferred to covering the anchor; failing that, the side that
    // hides least of the anchor is taken.
    return clearOfAnchorOnly.value_or(best);
}

bool OnOneOf(const QRect& frame, const QList<QRect>& areas) {
    // The whole frame must lie in a single area: one that straddles two screens, or an empty list,
    // gives false.
    return std::any_of(areas.begin(), areas.end(),
                       [&](const QRect& area) { return area.contains(frame); });
}

QScreen* ScreenNearest(const QRect& area) {
    QScreen* best = nullptr;
    long long bestOverlap = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const long long covered = Overlap(screen->geometry(), area);
        // Strictly greater, so equal shares go to the screen listed first, and a screen that
        // shares nothing is not chosen here.
        if (covered > bestOverlap) {
            bestOverlap = covered;
            best = screen;
        }
    }
    if (best) return best;
    // The area touches no screen, for example after a monitor was unplugged: the screen closest to
    // its centre is taken.
    long long bestDistance = std::numeric_limits<long long>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const long long distance = DistanceSquared(screen->geometry(), area.center());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = screen;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

QMargins FrameMargins(const QWidget* window, const QWidget* framed) {
    const auto margins = [](const QWidget* w) {
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    const QMargins own = margins(window);
    // A window has no margins of its own before it has been given a frame, so those of `framed`
    // stand in if there is one.
    return own.isNull() && framed ? margins(framed) : own;
}

FittedWindow::FittedWindow(QWidget* parent, Qt::WindowFlags flags, QSize designed)
    : QWidget(parent, flags), designed_(designed) {
    resize(designed_);
}

double FittedWindow::FitInto(QSize room) {
    // Worked out from the designed size, not the current one, so repeated fits do not pile up
    // rounding and the window can grow back.
    const double scale = FitScale(designed_, room);
    if (scale != scale_) {
        scale_ = scale;
        // Resized before ApplyScale, so that the override already finds the new size and scale_ in
        // place.
        resize(ScaledSize(designed_, scale_));
        ApplyScale(scale_);
    }
    return scale_;
}

}  // namespace quenra
