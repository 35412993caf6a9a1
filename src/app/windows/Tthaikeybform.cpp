// Screen keyboard window.
#include "windows/Tthaikeybform.h"

#include "widgets/KeyPictures.h"

namespace quenra {

namespace {
// The designed picture (617 x 165) with the space bar's row below it.
constexpr QRect kImage1Rect(2, 2, 617, 165 + kScreenKeyPictureHeight - kDesignedScreenKeyPictureHeight);
}

Tthaikeybform::Tthaikeybform(QWidget* parent)
    : FittedWindow(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus,
                   QSize(622, 167 + kScreenKeyPictureHeight - kDesignedScreenKeyPictureHeight)) {
    setObjectName(QStringLiteral("thaikeybform"));
    setWindowTitle(QStringLiteral("Screen keyboard(key click)"));
    move(148, 101);
    // Neither bringing the keyboard up nor clicking it takes the keyboard focus from the text.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kImage1Rect);
    Image1->SetPixmap(QPixmap::fromImage(DrawScreenKeyboardPicture()));
    connect(Image1, &PictureWidget::clicked, this, &Tthaikeybform::Image1Click);
}

void Tthaikeybform::ApplyScale(double scale) {
    Image1->setGeometry(ScaledRect(kImage1Rect, scale));
    Image1->SetScale(scale);
}

void Tthaikeybform::Image1Click(QPoint position) {
    const std::optional<ScreenKeyHit> hit = HitScreenKeyInPicture(position.x(), position.y());
    if (!hit || hit->kind == ScreenKeyKind::Blank) return;
    emit keyClicked(hit->kind, hit->character);
}

}  // namespace quenra
