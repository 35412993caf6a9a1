// Screen keyboard window.
#include "forms/Tthaikeybform.h"

#include "widgets/KeyPictures.h"

namespace quenra {

// Shows the whole keyboard as one picture instead of a button per key. A click goes from Image1 to
// Image1Click, which finds the key and passes it on as keyClicked.
Tthaikeybform::Tthaikeybform(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("thaikeybform"));
    setWindowTitle(QStringLiteral("Screen keyboard(key click)"));
    move(148, 101);
    resize(622, 167);
    // Bringing the keyboard up leaves the keyboard focus where the user was typing.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(2, 2, 617, 165);
    Image1->SetPixmap(QPixmap::fromImage(DrawScreenKeyboardPicture()));
    connect(Image1, &PictureWidget::clicked, this, &Tthaikeybform::Image1Click);
}

void Tthaikeybform::Image1Click(QPoint position) {
    const std::optional<ScreenKeyHit> hit = HitScreenKeyInPicture(position.x(), position.y());
    // A point outside the keys gives no hit, and a blank key gives one with nothing to type; both
    // stop here.
    if (!hit || hit->kind == ScreenKeyKind::Blank) return;
    emit keyClicked(hit->kind, hit->character);
}

}  // namespace quenra
