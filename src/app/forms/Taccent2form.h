// The picture accent pad: the accent-pad grid drawn as one picture, read by click position.
#pragma once

#include <QPoint>
#include <QWidget>

#include "widgets/PictureWidget.h"

namespace quenra {

class Taccent2form : public QWidget {
    Q_OBJECT

  public:
    explicit Taccent2form(QWidget* owner);

    PictureWidget* Image1;

  signals:
    // A cell was clicked; code is its character.
    void padCharClicked(char16_t code);

  public slots:
    // A click on the picture, in the picture's own pixels.
    void Image1Click(QPoint position);
};

}  // namespace quenra
