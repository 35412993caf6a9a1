// Button accent pad.
#include "forms/Taccentform.h"

#include <QChar>

namespace quenra {
namespace {

constexpr int kPitch = 28;
constexpr int kMargin = 4;
constexpr int kButtonSize = 25;

// A combining accent alone has nothing to sit on and would show as a stray mark, so it is
// shown on a dotted circle, the usual stand-in for the base letter.
QString ButtonText(char16_t code) {
    const QChar character(code);
    if (character.category() == QChar::Mark_NonSpacing)
        return QString(QChar(u'\u25CC')) + character;
    return QString(character);
}

}  // namespace

Taccentform::Taccentform(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("accentform"));
    setWindowTitle(QStringLiteral("Accent PAD"));
    move(108, 99);
    resize(396, 227);

    // Accents are small marks: a larger face than the window's keeps them readable.
    QFont padFont = font();
    padFont.setPixelSize(15);
    for (int row = 0; row < kAccentPadRows; ++row) {
        for (int column = 0; column < kAccentPadColumns; ++column) {
            const char16_t code = AccentPadCodeAt(row, column);
            auto* button = new QPushButton(ButtonText(code), this);
            button->setObjectName(QString::fromLatin1(kAccentButtonNames[row][column]));
            button->setGeometry(kMargin + kPitch * column, kMargin + kPitch * row, kButtonSize,
                                kButtonSize);
            button->setFont(padFont);
            connect(button, &QPushButton::clicked, this,
                    [this, code] { emit padCharClicked(code); });
            buttons_[row][column] = button;
        }
    }
    if (QPushButton* first = findChild<QPushButton*>(QStringLiteral("ButtonA0"))) first->setFocus();
}

QPushButton* Taccentform::ButtonAt(int row, int column) const {
    if (row < 0 || row >= kAccentPadRows || column < 0 || column >= kAccentPadColumns)
        return nullptr;
    return buttons_[row][column];
}

}  // namespace quenra
