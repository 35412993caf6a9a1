// The characters of the accent pads: one grid shared by the button pad and the picture pad, so
// that both type the same character for the same cell.
#pragma once

#include <span>

namespace quenra {

inline constexpr int kAccentPadRows = 8;
inline constexpr int kAccentPadColumns = 14;

// The character of every cell, row by row from the top, each row from the left.
std::span<const char16_t> AccentPadCodes();

// The character of a cell, or 0 (types nothing) outside the grid.
char16_t AccentPadCodeAt(int row, int column);

}  // namespace quenra
