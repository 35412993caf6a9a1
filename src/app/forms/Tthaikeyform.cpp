// Romanized keymap window.
#include "forms/Tthaikeyform.h"

#include "widgets/KeyPictures.h"

namespace quenra {

// Shows a picture to look at only, so no click is connected. The picture ends at 4 + 683 = 687
// across and 2 + 261 = 263 down, just inside the window.
Tthaikeyform::Tthaikeyform(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("thaikeyform"));
    setWindowTitle(QStringLiteral("Thai romanized input keymap"));
    move(89, 76);
    resize(690, 265);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 2, 683, 261);
    Image1->SetPixmap(QPixmap::fromImage(DrawRomanizedKeymapPicture()));
}

}  // namespace quenra
