// The picture accent pad: the accent-pad grid drawn as one picture of shaded boxes on a
// 28-pixel pitch, and the cell under a click point.  Columns touch each other; rows are parted
// by two-pixel gaps that type nothing.
#pragma once

#include <optional>

namespace quenra {

inline constexpr int kAccentPicturePitch = 28;
inline constexpr int kAccentPictureBox = 26;  // a drawn cell box is 26 x 26 pixels
inline constexpr int kAccentPictureWidth = 391;
inline constexpr int kAccentPictureHeight = 223;

struct AccentPadCellIndex {
    int row;
    int column;
    bool operator==(const AccentPadCellIndex&) const = default;
};

// The cell under a click point of the picture, or nothing (a gap between rows, or right of the
// last column).  Points left of or above the grid count as its first column or row, points below
// it as its last row.
std::optional<AccentPadCellIndex> AccentPictureCellAt(int x, int y);

// Top-left corner of a cell's drawn box in the picture.
constexpr int AccentPictureBoxLeft(int column) {
    return kAccentPicturePitch * column;
}
constexpr int AccentPictureBoxTop(int row) {
    return kAccentPicturePitch * row;
}

}  // namespace quenra
