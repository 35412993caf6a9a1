// Button accent pad.
#include "windows/Taccentform.h"

#include <QChar>
#include <algorithm>
#include <cmath>

namespace quenra {
namespace {

constexpr int kPitch = 28;
constexpr int kMargin = 4;
constexpr int kButtonSize = 25;
// Accents are small marks: a larger face than the window's keeps them readable.
constexpr int kPadFontPixels = 15;

// A combining accent alone has nothing to sit on and would show as a stray mark, so it is
// shown on a dotted circle, the usual stand-in for the base letter.
QString ButtonText(char16_t code) {
    const QChar character(code);
    if (character.category() == QChar::Mark_NonSpacing)
        return QString(QChar(u'\u25CC')) + character;
    return QString(character);
}

QRect ButtonRect(int row, int column) {
    return QRect(kMargin + kPitch * column, kMargin + kPitch * row, kButtonSize, kButtonSize);
}

}  // namespace

Taccentform::Taccentform(QWidget* owner)
    : FittedWindow(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus, QSize(396, 227)) {
    setObjectName(QStringLiteral("accentform"));
    setWindowTitle(QStringLiteral("Accent PAD"));
    move(108, 99);
    setAttribute(Qt::WA_ShowWithoutActivating);

    QFont padFont = font();
    padFont.setPixelSize(kPadFontPixels);
    for (int row = 0; row < kAccentPadRows; ++row) {
        for (int column = 0; column < kAccentPadColumns; ++column) {
            const char16_t code = AccentPadCodeAt(row, column);
            auto* button = new QPushButton(ButtonText(code), this);
            button->setObjectName(QString::fromLatin1(kAccentButtonNames[row][column]));
            button->setGeometry(ButtonRect(row, column));
            button->setFont(padFont);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this,
                    [this, code] { emit padCharClicked(code); });
            buttons_[row][column] = button;
        }
    }
    if (QPushButton* first = findChild<QPushButton*>(QStringLiteral("ButtonA0"))) first->setFocus();
}

void Taccentform::ApplyScale(double scale) {
    QFont padFont = font();
    padFont.setPixelSize(std::max(1, int(std::lround(kPadFontPixels * scale))));
    for (int row = 0; row < kAccentPadRows; ++row) {
        for (int column = 0; column < kAccentPadColumns; ++column) {
            buttons_[row][column]->setGeometry(ScaledRect(ButtonRect(row, column), scale));
            buttons_[row][column]->setFont(padFont);
        }
    }
}

QPushButton* Taccentform::ButtonAt(int row, int column) const {
    if (row < 0 || row >= kAccentPadRows || column < 0 || column >= kAccentPadColumns)
        return nullptr;
    return buttons_[row][column];
}

}  // namespace quenra
