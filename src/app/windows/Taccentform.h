// The button accent pad: one button per character of the accent-pad grid.
#pragma once

#include <QPushButton>

#include "windows/FormGeometry.h"

#include "ime/AccentPadGrid.h"

namespace quenra {

// The object name of each cell's button, laid out as the grid.
// clang-format off
inline constexpr const char* kAccentButtonNames[kAccentPadRows][kAccentPadColumns] = {
    {"ButtonAc0",      "ButtonIc0",      "ButtonUc0",      "ButtonEc0",      "ButtonOc0",      "ButtonA0",       "ButtonI0",       "ButtonU0",       "ButtonE0",       "ButtonO0",       "ButtonSs",       "ButtonSeimon",   "ButtonD3s",      "ButtonEEd"},
    {"ButtonAc2",      "ButtonIc2",      "ButtonUc2",      "ButtonEc2",      "ButtonOc2",      "ButtonA2",       "ButtonI2",       "ButtonU2",       "ButtonE2",       "ButtonO2",       "ButtonEEE",      "ButtonOu",       "ButtonDd",       "ButtonZ3cg"},
    {"ButtonAc4",      "ButtonIc4",      "ButtonUc4",      "ButtonEc4",      "ButtonOc4",      "ButtonA4",       "ButtonI4",       "ButtonU4",       "ButtonE4",       "ButtonO4",       "ButtonEr",       "ButtonChou",     "ButtonXs",       "ButtonSt"},
    {"ButtonAc5",      "ButtonIc5",      "ButtonUc5",      "ButtonEc5",      "ButtonOc5",      "ButtonA5",       "ButtonI5",       "ButtonU5",       "ButtonE5",       "ButtonO5",       "ButtonUu",       "ButtonWu",       "ButtonYg",       "ButtonX301"},
    {"ButtonAc1",      "ButtonIc1",      "ButtonUc1",      "ButtonEc1",      "ButtonOc1",      "ButtonA1",       "ButtonI1",       "ButtonU1",       "ButtonE1",       "ButtonO1",       "ButtonOo",       "ButtonHu",       "ButtonBeta",     "ButtonX300"},
    {"ButtonAc3",      "ButtonIc3",      "ButtonUc3",      "ButtonEc3",      "ButtonOc3",      "ButtonA3",       "ButtonI3",       "ButtonU3",       "ButtonE3",       "ButtonO3",       "ButtonNg",       "ButtonTenu",     "ButtonAh",       "ButtonX302"},
    {"ButtonAec",      "ButtonOec",      "ButtonCdc",      "ButtonAE",       "ButtonOE",       "ButtonCd",       "ButtonNnc",      "ButtonNn",       "ButtonHatenag",  "ButtonBikkurig", "ButtonNy",       "ButtonTf",       "ButtonZ33",      "ButtonX30c"},
    {"ButtonCc5",      "Buttongc5",      "ButtonHc5",      "ButtonJc5",      "ButtonSc5",      "ButtonUc6",      "ButtonC5",       "ButtonG5",       "ButtonH5",       "ButtonJ5",       "ButtonS5",       "ButtonU6",       "ButtonZ3dd",     "ButtonX304"},
};
// clang-format on

// A tool window over its owner (the main window) that never takes the keyboard focus, nor do its
// buttons: the text the user was typing in keeps it.
class Taccentform : public FittedWindow {
    Q_OBJECT

  public:
    explicit Taccentform(QWidget* owner);

    // The button of a grid cell, or nullptr outside the grid.
    QPushButton* ButtonAt(int row, int column) const;

  signals:
    // A button was clicked; code is the character of its cell.
    void padCharClicked(char16_t code);

  protected:
    void ApplyScale(double scale) override;

  private:
    QPushButton* buttons_[kAccentPadRows][kAccentPadColumns];
};

}  // namespace quenra
