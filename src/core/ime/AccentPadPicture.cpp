// Cell bounds of the picture accent pad.
#include "ime/AccentPadPicture.h"

#include "ime/AccentPadGrid.h"

namespace quenra {

static_assert(AccentPictureBoxLeft(kAccentPadColumns - 1) + kAccentPictureBox <=
                  kAccentPictureWidth,
              "the last column is drawn inside the picture");
static_assert(AccentPictureBoxTop(kAccentPadRows - 1) + kAccentPictureBox <= kAccentPictureHeight,
              "the last row is drawn inside the picture");

std::optional<AccentPadCellIndex> AccentPictureCellAt(int x, int y) {
    // Column c covers 28c - 1 .. 28c + 26, the first one everything up to 26.
    constexpr int kLastX = kAccentPicturePitch * kAccentPadColumns - 2;  // 390
    if (x > kLastX) return std::nullopt;
    const int column = x <= kAccentPictureBox ? 0 : (x + 1) / kAccentPicturePitch;

    // Row r covers 28r .. 28r + 25, the first one everything above, the last one everything below.
    constexpr int kLastRowTop = kAccentPicturePitch * (kAccentPadRows - 1);  // 196
    int row = kAccentPadRows - 1;
    if (y < kLastRowTop) {
        if (y < 0) y = 0;
        row = y / kAccentPicturePitch;
        if (y - row * kAccentPicturePitch >= kAccentPictureBox) return std::nullopt;
    }
    return AccentPadCellIndex{row, column};
}

}  // namespace quenra
