// The picture accent pad: the accent-pad grid drawn as one picture, read by click position.
#pragma once

#include <QWidget>

#include "widgets/PictureWidget.h"

namespace quenra {

class Taccent2form : public QWidget {
    Q_OBJECT

  public:
    explicit Taccent2form(QWidget* owner);

    PictureWidget* Image1;
};

}  // namespace quenra
