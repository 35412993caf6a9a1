// The accent pads' characters and the picture pad's cell bounds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ime/AccentPadGrid.h"
#include "ime/AccentPadPicture.h"

namespace quenra {
namespace {

// The grid as published, one string per row, written independently of the program's table.
constexpr std::u16string_view kPublishedRows[kAccentPadRows] = {
    u"\u00E4\u00EF\u00FC\u00EB\u00F6\u00C4\u00CF\u00DC\u00CB\u00D6\u00DF\u0294\u02A4\u0190",
    u"\u00E1\u00ED\u00FA\u00E9\u00F3\u00C1\u00CD\u00DA\u00C9\u00D3\u025B\u028A\u00F0\u01B9",
    u"\u00E0\u00EC\u00F9\u00E8\u00F2\u00C0\u00CC\u00D9\u00C8\u00D2\u0259\u02D0\u03C7\u03B8",
    u"\u00E2\u00EE\u00FB\u00EA\u00F4\u00C2\u00CE\u00DB\u00CA\u00D4\u026F\u02B7\u028E\u0301",
    u"\u0101\u012B\u016B\u0113\u014D\u0100\u012A\u016A\u0112\u014C\u0254\u02B0\u03B2\u0300",
    u"\u01CE\u01D0\u01D4\u011B\u01D2\u01CD\u01CF\u01D3\u011A\u01D1\u014B\u02D1\u1D27\u0302",
    u"\u00E6\u0153\u00E7\u00C6\u0152\u00C7\u00F1\u00D1\u00BF\u00A1\u0272\u02A7\u1D23\u030C",
    u"\u0109\u011D\u0125\u0135\u015D\u016D\u0108\u011C\u0124\u0134\u015C\u016C\u01B7\u0304",
};

std::string Cell(int row, int column) {
    return "row " + std::to_string(row) + " column " + std::to_string(column);
}

TEST(AccentPad, EveryCellHoldsThePublishedCharacter) {
    for (int row = 0; row < kAccentPadRows; ++row) {
        ASSERT_EQ(kPublishedRows[row].size(), std::size_t(kAccentPadColumns)) << "row " << row;
        for (int column = 0; column < kAccentPadColumns; ++column)
            EXPECT_EQ(int(AccentPadCodeAt(row, column)), int(kPublishedRows[row][column]))
                << Cell(row, column);
    }
}

TEST(AccentPadPicture, CellBoundsAtTheirEdges) {
    using Hit = std::optional<AccentPadCellIndex>;
    struct Case {
        int x, y;
        Hit cell;
    };
    const Case cases[] = {
        {26, 25, AccentPadCellIndex{0, 0}},  // last point of the first cell
        {27, 28, AccentPadCellIndex{1, 1}},  // first point of the cell diagonally below
        {26, 27, std::nullopt},              // the gap below the first row
        {27, 26, std::nullopt},
        {0, 53, AccentPadCellIndex{1, 0}},   // last line of row 1
        {54, 56, AccentPadCellIndex{2, 1}},  // last column 1, first line of row 2
        {55, 81, AccentPadCellIndex{2, 2}},
        {100, 54, std::nullopt},
        {100, 55, std::nullopt},
        {100, 82, std::nullopt},
        {100, 111, std::nullopt},
        {100, 139, std::nullopt},
        {100, 167, std::nullopt},
        {100, 194, std::nullopt},
        {100, 195, std::nullopt},
        {100, 196, AccentPadCellIndex{7, 3}},  // the last row reaches down without end
        {100, 10000, AccentPadCellIndex{7, 3}},
        {362, 0, AccentPadCellIndex{0, 12}},
        {363, 0, AccentPadCellIndex{0, 13}},
        {390, 0, AccentPadCellIndex{0, 13}},
        {391, 0, std::nullopt},  // right of the last column
        {391, 100, std::nullopt},
        {-5, -7, AccentPadCellIndex{0, 0}},  // left of and above the grid
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccentPictureCellAt(c.x, c.y), c.cell) << "(" << c.x << ", " << c.y << ")";
}

TEST(AccentPadPicture, EveryPointOfADrawnBoxHitsItsCell) {
    for (int row = 0; row < kAccentPadRows; ++row) {
        for (int column = 0; column < kAccentPadColumns; ++column) {
            const int left = AccentPictureBoxLeft(column);
            const int top = AccentPictureBoxTop(row);
            for (int y = top; y < top + kAccentPictureBox; ++y) {
                for (int x = left; x < left + kAccentPictureBox; ++x) {
                    ASSERT_EQ(AccentPictureCellAt(x, y), (AccentPadCellIndex{row, column}))
                        << Cell(row, column) << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace quenra
