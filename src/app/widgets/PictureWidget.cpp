// Picture control with click positions.
#include "widgets/PictureWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace quenra {

// Draws a pixmap from the widget's top left corner at a set scale and turns left clicks back into
// picture pixels. Painting multiplies by the scale and PicturePoint divides by it, so both must
// keep the same origin.
PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

void PictureWidget::SetPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    update();
}

void PictureWidget::SetScale(double scale) {
    // A zero scale would make PicturePoint divide by zero, so such values leave the old scale in
    // force.
    if (scale <= 0 || scale == scale_) return;
    scale_ = scale;
    update();
}

QPoint PictureWidget::PicturePoint(QPointF widgetPoint) const {
    // At scale 0.5, widget x 10.5 gives picture x 21.
    if (scale_ == 1.0) return widgetPoint.toPoint();
    // Picture pixel p covers [p * scale, (p + 1) * scale) of the widget.
    return {int(std::floor(widgetPoint.x() / scale_)), int(std::floor(widgetPoint.y() / scale_))};
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/) {
    if (pixmap_.isNull()) return;
    QPainter painter(this);
    if (scale_ == 1.0) {
        painter.drawPixmap(0, 0, pixmap_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale_, scale_);
    painter.drawPixmap(0, 0, pixmap_);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    QWidget::mousePressEvent(event);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the signal goes out, so a release outside the picture also ends its press.
    const bool wasPressed = leftPressed_;
    leftPressed_ = false;
    const QPointF position = event->position();
    if (wasPressed && rect().contains(position.toPoint())) emit clicked(PicturePoint(position));
}

}  // namespace quenra
