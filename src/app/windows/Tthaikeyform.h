// The romanized keymap window: a picture of which Latin key gives which Thai characters.
#pragma once

#include "windows/FormGeometry.h"

#include "widgets/PictureWidget.h"

namespace quenra {

// Like the screen keyboard, a tool window over its owner (the main window) that never takes the
// keyboard focus.
class Tthaikeyform : public FittedWindow {
    Q_OBJECT

  public:
    explicit Tthaikeyform(QWidget* parent = nullptr);

    PictureWidget* Image1;

  protected:
    void ApplyScale(double scale) override;
};

}  // namespace quenra
