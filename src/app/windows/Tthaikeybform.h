// The screen keyboard window: a picture of the Thai keyboard that reports the clicked key.
#pragma once

#include <QPoint>
#include <QRect>

#include "windows/FormGeometry.h"

#include "ime/ScreenKeyboard.h"
#include "widgets/PictureWidget.h"

namespace quenra {

// A tool window over its owner (the main window) that never takes the keyboard focus: the text
// the user was typing in keeps it, so keys typed after a click go on into the text.
class Tthaikeybform : public FittedWindow {
    Q_OBJECT

  public:
    explicit Tthaikeybform(QWidget* parent = nullptr);

    PictureWidget* Image1;

  protected:
    void ApplyScale(double scale) override;

  signals:
    // A key was clicked: a character (kind Character, `character` its code), Enter or Backspace
    // (`character` 0).  Where it goes is the main window's business, as for the accent pads.
    void keyClicked(quenra::ScreenKeyKind kind, char16_t character);

  public slots:
    // A click on the picture, in the picture's own pixels; gaps and blank keys report nothing.
    void Image1Click(QPoint position);
};

}  // namespace quenra
