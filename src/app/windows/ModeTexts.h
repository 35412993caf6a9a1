// How the windows show an input mode: the main window's status letter and the find window's
// mode name.
#pragma once

#include <QString>

#include "ime/InputMode.h"

namespace quenra {

// Status-bar letter of a mode: "R", "H" or "".
inline QString ModeLetter(int mode) {
    return mode == RomaIME     ? QStringLiteral("R")
           : mode == DirectIME ? QStringLiteral("H")
                               : QString();
}

// Mode name as the find window shows it.
inline QString ModeName(int mode) {
    return mode == RomaIME     ? QStringLiteral("ThaiRomaIME")
           : mode == DirectIME ? QStringLiteral("ThaiDirectIME")
                               : QStringLiteral("nonIME");
}

}  // namespace quenra
