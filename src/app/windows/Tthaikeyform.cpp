// Romanized keymap window.
#include "windows/Tthaikeyform.h"

#include "widgets/KeyPictures.h"

namespace quenra {

namespace {
constexpr QRect kImage1Rect(4, 2, 683, 261);
}

Tthaikeyform::Tthaikeyform(QWidget* parent)
    : FittedWindow(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus, QSize(690, 265)) {
    setObjectName(QStringLiteral("thaikeyform"));
    setWindowTitle(QStringLiteral("Thai romanized input keymap"));
    move(89, 76);
    // Looked at while typing: neither bringing it up nor clicking it takes the keyboard from the
    // text.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kImage1Rect);
    Image1->SetPixmap(QPixmap::fromImage(DrawRomanizedKeymapPicture()));
}

void Tthaikeyform::ApplyScale(double scale) {
    Image1->setGeometry(ScaledRect(kImage1Rect, scale));
    Image1->SetScale(scale);
}

}  // namespace quenra
