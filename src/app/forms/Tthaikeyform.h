// The romanized keymap window: a picture of which Latin key gives which Thai characters.
#pragma once

#include <QWidget>

#include "widgets/PictureWidget.h"

namespace quenra {

class Tthaikeyform : public QWidget {
    Q_OBJECT

  public:
    explicit Tthaikeyform(QWidget* parent = nullptr);

    PictureWidget* Image1;
};

}  // namespace quenra
