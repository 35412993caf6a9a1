// Screen keyboard window.
#include "forms/Tthaikeybform.h"

namespace quenra {

Tthaikeybform::Tthaikeybform(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("thaikeybform"));
    setWindowTitle(QStringLiteral("Screen keyboard(key click)"));
    move(148, 101);
    resize(622, 167);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 617, 165);
}

}  // namespace quenra
