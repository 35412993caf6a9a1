// The characters of the accent pads: one grid shared by the button pad and the picture pad, so
// that both type the same character for the same cell.
#pragma once

#include <span>
#include <string_view>

namespace quenra {

inline constexpr int kAccentPadRows = 8;
inline constexpr int kAccentPadColumns = 14;

struct AccentPadCell {
    std::string_view name;  // the button of the button pad that types this character
    char16_t code;
};

// All cells, row by row from the top, each row from the left.
std::span<const AccentPadCell> AccentPadCells();

// The character of a cell, or 0 (types nothing) outside the grid.
char16_t AccentPadCodeAt(int row, int column);

}  // namespace quenra
