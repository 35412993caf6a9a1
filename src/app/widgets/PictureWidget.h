// A picture that reports where it was clicked: the keymap, screen-keyboard and accent-pad windows
// show their drawings in one and map the click position to a key or cell.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace quenra {

class PictureWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PictureWidget(QWidget* parent = nullptr);

    void SetPixmap(const QPixmap& pixmap);
    const QPixmap& Pixmap() const { return pixmap_; }

  signals:
    // Position of a left-button click in the picture's own pixels (the picture sits at 0,0).
    void clicked(QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPixmap pixmap_;
    // A click is a press and a release on the picture; a drag that ends elsewhere is not one.
    bool leftPressed_ = false;
};

}  // namespace quenra
