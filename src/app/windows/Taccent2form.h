// The picture accent pad: the accent-pad grid drawn as one picture, read by click position.
#pragma once

#include <QPoint>

#include "windows/FormGeometry.h"

#include "widgets/PictureWidget.h"

namespace quenra {

// Like the button pad, a tool window that never takes the keyboard focus.
class Taccent2form : public FittedWindow {
    Q_OBJECT

  public:
    explicit Taccent2form(QWidget* owner);

    PictureWidget* Image1;

  protected:
    void ApplyScale(double scale) override;

  signals:
    // A cell was clicked; code is its character.
    void padCharClicked(char16_t code);

  public slots:
    // A click on the picture, in the picture's own pixels.
    void Image1Click(QPoint position);
};

}  // namespace quenra
