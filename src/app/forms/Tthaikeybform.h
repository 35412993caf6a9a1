// The screen keyboard window: a picture of the Thai keyboard that types the clicked key.
#pragma once

#include <QPoint>
#include <QWidget>

#include "widgets/PictureWidget.h"

namespace quenra {

class Tthaikeybform : public QWidget {
    Q_OBJECT

  public:
    explicit Tthaikeybform(QWidget* parent = nullptr);

    PictureWidget* Image1;

  public slots:
    // A click on the picture, in the picture's own pixels: types the key's character into the
    // find window's search box while that window is visible, else into Memo1; BS deletes and
    // Enter breaks the line or runs the search.
    void Image1Click(QPoint position);
};

}  // namespace quenra
