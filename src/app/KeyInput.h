// Turns a Qt key event into the one 8-bit key character that the key handlers work with.
#pragma once

#include <optional>

class QKeyEvent;

namespace quenra {

// Backspace gives 0x08, Enter 0x0D, printable ASCII itself, any other typed character
// kKeyOther.  Keys with Ctrl or Alt held and keys without text (arrows, function keys, Tab,
// Delete, Escape) give nothing: they are left to the widget.
std::optional<char> KeyCharFromEvent(const QKeyEvent& event);

}  // namespace quenra
