// The screen keyboard's key map: where each key lies, what it prints and what a click on it does.
// The window draws its picture from this same table, so the picture and the clicks cannot drift
// apart.
//
// Regions are in click coordinates, inclusive at both ends.  The picture draws every key box
// kScreenKeyPictureOffset pixels right of and below its region, so a point of the picture is the
// click point (x - offset, y - offset).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "editing/TextControl.h"

namespace quenra {

inline constexpr int kScreenKeyPictureOffset = 2;
inline constexpr int kScreenKeyPictureWidth = 616;
// The designed picture is 168 pixels high; the space bar's row lies below it.
inline constexpr int kScreenKeyPictureHeight = 216;
inline constexpr int kDesignedScreenKeyPictureHeight = 168;

enum class ScreenKeyKind {
    Character,  // types `upper` over the whole key, or `upper` / `lower` by half
    Backspace,
    Enter,
    Blank,  // drawn, but a click on it does nothing
};

struct ScreenKey {
    int left, right;         // x range
    int top, bottom;         // y range
    int lowerTop;            // first y of the lower half; 0 when the key is not split
    std::string_view label;  // Latin label printed on the key; may be empty
    char16_t upper;          // shifted character, or the character of a whole key
    char16_t lower;          // unshifted character; 0 when the key is not split
    ScreenKeyKind kind;

    constexpr bool IsSplit() const { return lowerTop != 0; }
};

// Every key of the picture, row by row from the top, each row from the left, the space bar below
// the four designed rows; Enter (which spans the second and third rows) ends the list.
std::span<const ScreenKey> ScreenKeys();

struct ScreenKeyHit {
    std::size_t key;  // index into ScreenKeys()
    ScreenKeyKind kind;
    char16_t character;  // the character typed; 0 for Backspace and Enter
};

// The key under a click point, or nothing for gaps, blank keys and points off the keys.
std::optional<ScreenKeyHit> HitScreenKey(int x, int y);

// Same, for a point in the picture's own pixels.
inline std::optional<ScreenKeyHit> HitScreenKeyInPicture(int x, int y) {
    return HitScreenKey(x - kScreenKeyPictureOffset, y - kScreenKeyPictureOffset);
}

}  // namespace quenra
