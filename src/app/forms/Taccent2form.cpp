// Picture accent pad.
#include "forms/Taccent2form.h"

namespace quenra {

Taccent2form::Taccent2form(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("accent2form"));
    setWindowTitle(QStringLiteral("Accent PAD"));
    move(100, 87);
    resize(397, 231);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 4, 389, 225);
}

}  // namespace quenra
