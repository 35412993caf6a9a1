// The pictures of the screen keyboard, the picture accent pad and the romanized keymap, drawn at
// run time from the same tables that map clicks and keys, so that what the user sees is what a
// click or a key press types.
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace quenra {

// The keyboard: each key box drawn 2 pixels right of and below its click region, with its Latin
// label and its Thai characters (upper half shifted, lower half unshifted).
QImage DrawScreenKeyboardPicture();

// The accent-pad grid as shaded boxes on a 28-pixel pitch, each with its character.
QImage DrawAccentPadPicture();

inline constexpr int kKeymapPictureWidth = 680;
inline constexpr int kKeymapPictureHeight = 260;
inline constexpr int kKeymapColumns = 3;

// One line of the romanized keymap: the Latin keys it explains, and the Thai characters they give
// (for one key, in the order in which repeated presses step through them; for several keys, one
// character each).
struct KeymapLine {
    int column;
    std::string keys;
    std::u16string characters;
};
std::vector<KeymapLine> RomanizedKeymapLines();

// The keymap in three columns parted by vertical rules.
QImage DrawRomanizedKeymapPicture();

// How a character is shown on its own: a combining mark sits on a dotted circle, the usual
// stand-in for the letter it would belong to.
QString ShownAlone(char16_t character);

}  // namespace quenra
