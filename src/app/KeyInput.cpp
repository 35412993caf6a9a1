/*
 * Modifiers are tested first, then the key code, then the first UTF-16 unit of the text.
 */
#include "KeyInput.h"

#include <QKeyEvent>

#include "ime/InputMode.h"

namespace quenra {

std::optional<char> KeyCharFromEvent(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    // Taken by key code: their text is a control character, which gives nothing below.
    switch (event.key()) {
        case Qt::Key_Backspace:
            return kKeyBackspace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    const char16_t ch = text.front().unicode();
    if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);
    // Tab (0x09) stops here, while é (0xE9) goes on to kKeyOther.
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return std::nullopt;
    return kKeyOther;
}

}  // namespace quenra
