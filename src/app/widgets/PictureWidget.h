// A picture that reports where it was clicked: the keymap, screen-keyboard and accent-pad windows
// show their drawings in one and map the click position to a key or cell.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QWidget>

namespace quenra {

class PictureWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PictureWidget(QWidget* parent = nullptr);

    void SetPixmap(const QPixmap& pixmap);
    const QPixmap& Pixmap() const { return pixmap_; }

    // The picture is drawn at `scale` of its own size (1 unless its window had to shrink to fit
    // the screen); clicks are still reported in the picture's own pixels, so that the hit maps
    // written for the designed picture hold at every scale.
    void SetScale(double scale);
    double Scale() const { return scale_; }
    // The picture's own pixel under a point of the widget.
    QPoint PicturePoint(QPointF widgetPoint) const;

  signals:
    // Position of a left-button click in the picture's own pixels (the picture sits at 0,0).
    void clicked(QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPixmap pixmap_;
    double scale_ = 1.0;
    // A click is a press and a release on the picture; a drag that ends elsewhere is not one.
    bool leftPressed_ = false;
};

}  // namespace quenra
