// Picture control with click positions.
#include "widgets/PictureWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace quenra {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

void PictureWidget::SetPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    update();
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/) {
    if (pixmap_.isNull()) return;
    QPainter painter(this);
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
    const bool wasPressed = leftPressed_;
    leftPressed_ = false;
    const QPoint position = event->position().toPoint();
    if (wasPressed && rect().contains(position)) emit clicked(position);
}

}  // namespace quenra
