// The screen keyboard window: a picture of the Thai keyboard that types the clicked key.
#pragma once

#include <QWidget>

#include "widgets/PictureWidget.h"

namespace quenra {

class Tthaikeybform : public QWidget {
    Q_OBJECT

  public:
    explicit Tthaikeybform(QWidget* parent = nullptr);

    PictureWidget* Image1;
};

}  // namespace quenra
