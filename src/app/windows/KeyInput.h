// Turns a Qt key event into the one 8-bit key character that the key handlers work with, and
// tells which key presses must type nothing at all.
#pragma once

#include <optional>

#include "platform/Platform.h"

class QKeyEvent;

namespace quenra {

using platform::kAltGrIsCtrlAlt;

// Backspace gives 0x08, Enter 0x0D, printable ASCII itself, any other typed character
// kKeyOther.  Keys with Ctrl or Alt held and keys without text (arrows, function keys, Tab,
// Delete, Escape) give nothing: they are left to the widget.  An AltGr character (see
// kAltGrIsCtrlAlt) counts as a plain key, except Ctrl+Alt+;, which stays the accent's combination.
std::optional<char> KeyCharFromEvent(const QKeyEvent& event, bool altGrIsCtrlAlt = kAltGrIsCtrlAlt);

// An Alt, Ctrl+Alt or Meta combination with printable text that is no AltGr character.  When such a
// key press reaches an editing control it was neither a menu access key nor a command (those
// come as shortcut events first), and the input methods skip it; Qt's text widgets would still
// insert its text, so the control must not see it.
bool TypesNothing(const QKeyEvent& event, bool altGrIsCtrlAlt = kAltGrIsCtrlAlt);

// A key press that adds to the text where it is typed: a character, Enter or Tab (Backspace,
// Delete and the keys without text add nothing).
bool TypesText(const QKeyEvent& event, bool altGrIsCtrlAlt = kAltGrIsCtrlAlt);

}  // namespace quenra
