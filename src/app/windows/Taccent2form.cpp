// Picture accent pad.
#include "windows/Taccent2form.h"

#include "ime/AccentPadGrid.h"
#include "ime/AccentPadPicture.h"
#include "widgets/KeyPictures.h"

namespace quenra {

namespace {
constexpr QRect kImage1Rect(4, 4, 389, 225);
}

Taccent2form::Taccent2form(QWidget* owner)
    : FittedWindow(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus, QSize(397, 231)) {
    setObjectName(QStringLiteral("accent2form"));
    setWindowTitle(QStringLiteral("Accent PAD"));
    move(100, 87);
    setAttribute(Qt::WA_ShowWithoutActivating);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kImage1Rect);
    Image1->SetPixmap(QPixmap::fromImage(DrawAccentPadPicture()));
    connect(Image1, &PictureWidget::clicked, this, &Taccent2form::Image1Click);
}

void Taccent2form::ApplyScale(double scale) {
    Image1->setGeometry(ScaledRect(kImage1Rect, scale));
    Image1->SetScale(scale);
}

void Taccent2form::Image1Click(QPoint position) {
    // The widget reports the picture's own pixels, which are the click coordinates of the cells.
    const std::optional<AccentPadCellIndex> cell = AccentPictureCellAt(position.x(), position.y());
    if (!cell) return;
    emit padCharClicked(AccentPadCodeAt(cell->row, cell->column));
}

}  // namespace quenra
