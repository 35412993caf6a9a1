// The screen keyboard window: a picture of the Thai keyboard that reports the clicked key.
#pragma once

#include <QPoint>
#include <QWidget>

#include "ime/ScreenKeyboard.h"
#include "widgets/PictureWidget.h"

namespace quenra {

class Tthaikeybform : public QWidget {
    Q_OBJECT

  public:
    explicit Tthaikeybform(QWidget* parent = nullptr);

    PictureWidget* Image1;

  signals:
    // A key was clicked: a character (kind Character, `character` its code), Enter or Backspace
    // (`character` 0).  Where it goes is the main window's business, as for the accent pads.
    void keyClicked(quenra::ScreenKeyKind kind, char16_t character);

  public slots:
    // A click on the picture, in the picture's own pixels; gaps and blank keys report nothing.
    void Image1Click(QPoint position);
};

}  // namespace quenra
