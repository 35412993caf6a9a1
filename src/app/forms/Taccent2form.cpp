// Picture accent pad.
#include "forms/Taccent2form.h"

#include "ime/AccentPadGrid.h"
#include "ime/AccentPadPicture.h"
#include "widgets/KeyPictures.h"

namespace quenra {

Taccent2form::Taccent2form(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("accent2form"));
    setWindowTitle(QStringLiteral("Accent PAD"));
    move(100, 87);
    resize(397, 231);

    Image1 = new PictureWidget(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(4, 4, 389, 225);
    Image1->SetPixmap(QPixmap::fromImage(DrawAccentPadPicture()));
    connect(Image1, &PictureWidget::clicked, this, &Taccent2form::Image1Click);
}

void Taccent2form::Image1Click(QPoint position) {
    // The widget reports the picture's own pixels, which are the click coordinates of the cells.
    const std::optional<AccentPadCellIndex> cell = AccentPictureCellAt(position.x(), position.y());
    // A click that belongs to no cell ends here without a signal, so listeners of padCharClicked
    // need no "no character" case.
    if (!cell) return;
    emit padCharClicked(AccentPadCodeAt(cell->row, cell->column));
}

}  // namespace quenra
