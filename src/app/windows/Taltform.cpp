// Shortcut map window.
#include "windows/Taltform.h"

#include "desktop/StandardShortcuts.h"

namespace quenra {

Taltform::Taltform(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("altform"));
    setWindowTitle(QStringLiteral("Short Cut"));
    // Tall enough for the access keys and every command's shortcut without scrolling.
    resize(331, 320);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 331, 319);
    Memo1->setPlainText(QStringLiteral("Alt + T : タイ語ローマ字入力IMEモード\n"
                                       "Alt + H : タイ語直接入力IMEモード\n"
                                       "Alt + N : 内蔵IME非使用モード\n"
                                       "Alt + I : 次の検索\n") +
                        ShortcutMapLines().join(QLatin1Char('\n')));
}

}  // namespace quenra
