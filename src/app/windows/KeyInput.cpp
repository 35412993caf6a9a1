// Reading Qt key events for the key handlers: which key character, and which presses type nothing.
#include "windows/KeyInput.h"

#include <QKeyEvent>

#include "ime/InputMode.h"

namespace quenra {

namespace {

constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The event's text is a character that a text widget would type (not a control character).
bool HasPrintableText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const char16_t ch = text.front().unicode();
    return !(ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0));
}

bool IsAltGrCharacter(const QKeyEvent& event, bool altGrIsCtrlAlt) {
    return altGrIsCtrlAlt &&
           (event.modifiers() & kCommandModifiers) == (Qt::ControlModifier | Qt::AltModifier) &&
           event.key() != Qt::Key_Semicolon && HasPrintableText(event);
}

}  // namespace

std::optional<char> KeyCharFromEvent(const QKeyEvent& event, bool altGrIsCtrlAlt) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    if ((mods & kCommandModifiers) && !IsAltGrCharacter(event, altGrIsCtrlAlt)) return std::nullopt;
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
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return std::nullopt;
    return kKeyOther;
}

bool TypesNothing(const QKeyEvent& event, bool altGrIsCtrlAlt) {
    // Meta (the Super or Windows key) too: Qt's text widgets would type its letter as well.
    return (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && HasPrintableText(event) &&
           !IsAltGrCharacter(event, altGrIsCtrlAlt);
}

bool TypesText(const QKeyEvent& event, bool altGrIsCtrlAlt) {
    if (event.key() == Qt::Key_Tab && event.modifiers() == Qt::NoModifier) return true;
    const std::optional<char> key = KeyCharFromEvent(event, altGrIsCtrlAlt);
    return key && *key != 0x08;
}

}  // namespace quenra
