// The button accent pad: one button per character of the accent-pad grid.
#pragma once

#include <QPushButton>
#include <QWidget>

#include "ime/AccentPadGrid.h"

namespace quenra {

class Taccentform : public QWidget {
    Q_OBJECT

  public:
    explicit Taccentform(QWidget* owner);

    // The button of a grid cell, or nullptr outside the grid.
    QPushButton* ButtonAt(int row, int column) const;

  signals:
    // A button was clicked; code is the character of its cell.
    void padCharClicked(char16_t code);

  private:
    QPushButton* buttons_[kAccentPadRows][kAccentPadColumns];
};

}  // namespace quenra
