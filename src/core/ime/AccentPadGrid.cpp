// The accent-pad grid.  Rows 0 to 5 carry a, i, u, e, o and A, I, U, E, O with one accent per row
// (diaeresis, acute, grave, circumflex, macron, caron); the last four columns and rows 6 and 7
// hold phonetic letters, ligatures, Greek letters and the combining accents.
#include "ime/AccentPadGrid.h"

#include <iterator>

namespace quenra {
namespace {

// clang-format off
constexpr AccentPadCell kCells[] = {
    // Row 0
    {"ButtonAc0",      0x00E4},  // LATIN SMALL LETTER A WITH DIAERESIS
    {"ButtonIc0",      0x00EF},  // LATIN SMALL LETTER I WITH DIAERESIS
    {"ButtonUc0",      0x00FC},  // LATIN SMALL LETTER U WITH DIAERESIS
    {"ButtonEc0",      0x00EB},  // LATIN SMALL LETTER E WITH DIAERESIS
    {"ButtonOc0",      0x00F6},  // LATIN SMALL LETTER O WITH DIAERESIS
    {"ButtonA0",       0x00C4},  // LATIN CAPITAL LETTER A WITH DIAERESIS
    {"ButtonI0",       0x00CF},  // LATIN CAPITAL LETTER I WITH DIAERESIS
    {"ButtonU0",       0x00DC},  // LATIN CAPITAL LETTER U WITH DIAERESIS
    {"ButtonE0",       0x00CB},  // LATIN CAPITAL LETTER E WITH DIAERESIS
    {"ButtonO0",       0x00D6},  // LATIN CAPITAL LETTER O WITH DIAERESIS
    {"ButtonSs",       0x00DF},  // LATIN SMALL LETTER SHARP S
    {"ButtonSeimon",   0x0294},  // LATIN LETTER GLOTTAL STOP
    {"ButtonD3s",      0x02A4},  // LATIN SMALL LETTER DEZH DIGRAPH
    {"ButtonEEd",      0x0190},  // LATIN CAPITAL LETTER OPEN E
    // Row 1
    {"ButtonAc2",      0x00E1},  // LATIN SMALL LETTER A WITH ACUTE
    {"ButtonIc2",      0x00ED},  // LATIN SMALL LETTER I WITH ACUTE
    {"ButtonUc2",      0x00FA},  // LATIN SMALL LETTER U WITH ACUTE
    {"ButtonEc2",      0x00E9},  // LATIN SMALL LETTER E WITH ACUTE
    {"ButtonOc2",      0x00F3},  // LATIN SMALL LETTER O WITH ACUTE
    {"ButtonA2",       0x00C1},  // LATIN CAPITAL LETTER A WITH ACUTE
    {"ButtonI2",       0x00CD},  // LATIN CAPITAL LETTER I WITH ACUTE
    {"ButtonU2",       0x00DA},  // LATIN CAPITAL LETTER U WITH ACUTE
    {"ButtonE2",       0x00C9},  // LATIN CAPITAL LETTER E WITH ACUTE
    {"ButtonO2",       0x00D3},  // LATIN CAPITAL LETTER O WITH ACUTE
    {"ButtonEEE",      0x025B},  // LATIN SMALL LETTER OPEN E
    {"ButtonOu",       0x028A},  // LATIN SMALL LETTER UPSILON
    {"ButtonDd",       0x00F0},  // LATIN SMALL LETTER ETH
    {"ButtonZ3cg",     0x01B9},  // LATIN SMALL LETTER EZH REVERSED
    // Row 2
    {"ButtonAc4",      0x00E0},  // LATIN SMALL LETTER A WITH GRAVE
    {"ButtonIc4",      0x00EC},  // LATIN SMALL LETTER I WITH GRAVE
    {"ButtonUc4",      0x00F9},  // LATIN SMALL LETTER U WITH GRAVE
    {"ButtonEc4",      0x00E8},  // LATIN SMALL LETTER E WITH GRAVE
    {"ButtonOc4",      0x00F2},  // LATIN SMALL LETTER O WITH GRAVE
    {"ButtonA4",       0x00C0},  // LATIN CAPITAL LETTER A WITH GRAVE
    {"ButtonI4",       0x00CC},  // LATIN CAPITAL LETTER I WITH GRAVE
    {"ButtonU4",       0x00D9},  // LATIN CAPITAL LETTER U WITH GRAVE
    {"ButtonE4",       0x00C8},  // LATIN CAPITAL LETTER E WITH GRAVE
    {"ButtonO4",       0x00D2},  // LATIN CAPITAL LETTER O WITH GRAVE
    {"ButtonEr",       0x0259},  // LATIN SMALL LETTER SCHWA
    {"ButtonChou",     0x02D0},  // MODIFIER LETTER TRIANGULAR COLON
    {"ButtonXs",       0x03C7},  // GREEK SMALL LETTER CHI
    {"ButtonSt",       0x03B8},  // GREEK SMALL LETTER THETA
    // Row 3
    {"ButtonAc5",      0x00E2},  // LATIN SMALL LETTER A WITH CIRCUMFLEX
    {"ButtonIc5",      0x00EE},  // LATIN SMALL LETTER I WITH CIRCUMFLEX
    {"ButtonUc5",      0x00FB},  // LATIN SMALL LETTER U WITH CIRCUMFLEX
    {"ButtonEc5",      0x00EA},  // LATIN SMALL LETTER E WITH CIRCUMFLEX
    {"ButtonOc5",      0x00F4},  // LATIN SMALL LETTER O WITH CIRCUMFLEX
    {"ButtonA5",       0x00C2},  // LATIN CAPITAL LETTER A WITH CIRCUMFLEX
    {"ButtonI5",       0x00CE},  // LATIN CAPITAL LETTER I WITH CIRCUMFLEX
    {"ButtonU5",       0x00DB},  // LATIN CAPITAL LETTER U WITH CIRCUMFLEX
    {"ButtonE5",       0x00CA},  // LATIN CAPITAL LETTER E WITH CIRCUMFLEX
    {"ButtonO5",       0x00D4},  // LATIN CAPITAL LETTER O WITH CIRCUMFLEX
    {"ButtonUu",       0x026F},  // LATIN SMALL LETTER TURNED M
    {"ButtonWu",       0x02B7},  // MODIFIER LETTER SMALL W
    {"ButtonYg",       0x028E},  // LATIN SMALL LETTER TURNED Y
    {"ButtonX301",     0x0301},  // COMBINING ACUTE ACCENT
    // Row 4
    {"ButtonAc1",      0x0101},  // LATIN SMALL LETTER A WITH MACRON
    {"ButtonIc1",      0x012B},  // LATIN SMALL LETTER I WITH MACRON
    {"ButtonUc1",      0x016B},  // LATIN SMALL LETTER U WITH MACRON
    {"ButtonEc1",      0x0113},  // LATIN SMALL LETTER E WITH MACRON
    {"ButtonOc1",      0x014D},  // LATIN SMALL LETTER O WITH MACRON
    {"ButtonA1",       0x0100},  // LATIN CAPITAL LETTER A WITH MACRON
    {"ButtonI1",       0x012A},  // LATIN CAPITAL LETTER I WITH MACRON
    {"ButtonU1",       0x016A},  // LATIN CAPITAL LETTER U WITH MACRON
    {"ButtonE1",       0x0112},  // LATIN CAPITAL LETTER E WITH MACRON
    {"ButtonO1",       0x014C},  // LATIN CAPITAL LETTER O WITH MACRON
    {"ButtonOo",       0x0254},  // LATIN SMALL LETTER OPEN O
    {"ButtonHu",       0x02B0},  // MODIFIER LETTER SMALL H
    {"ButtonBeta",     0x03B2},  // GREEK SMALL LETTER BETA
    {"ButtonX300",     0x0300},  // COMBINING GRAVE ACCENT
    // Row 5
    {"ButtonAc3",      0x01CE},  // LATIN SMALL LETTER A WITH CARON
    {"ButtonIc3",      0x01D0},  // LATIN SMALL LETTER I WITH CARON
    {"ButtonUc3",      0x01D4},  // LATIN SMALL LETTER U WITH CARON
    {"ButtonEc3",      0x011B},  // LATIN SMALL LETTER E WITH CARON
    {"ButtonOc3",      0x01D2},  // LATIN SMALL LETTER O WITH CARON
    {"ButtonA3",       0x01CD},  // LATIN CAPITAL LETTER A WITH CARON
    {"ButtonI3",       0x01CF},  // LATIN CAPITAL LETTER I WITH CARON
    {"ButtonU3",       0x01D3},  // LATIN CAPITAL LETTER U WITH CARON
    {"ButtonE3",       0x011A},  // LATIN CAPITAL LETTER E WITH CARON
    {"ButtonO3",       0x01D1},  // LATIN CAPITAL LETTER O WITH CARON
    {"ButtonNg",       0x014B},  // LATIN SMALL LETTER ENG
    {"ButtonTenu",     0x02D1},  // MODIFIER LETTER HALF TRIANGULAR COLON
    {"ButtonAh",       0x1D27},  // GREEK LETTER SMALL CAPITAL LAMDA
    {"ButtonX302",     0x0302},  // COMBINING CIRCUMFLEX ACCENT
    // Row 6
    {"ButtonAec",      0x00E6},  // LATIN SMALL LETTER AE
    {"ButtonOec",      0x0153},  // LATIN SMALL LIGATURE OE
    {"ButtonCdc",      0x00E7},  // LATIN SMALL LETTER C WITH CEDILLA
    {"ButtonAE",       0x00C6},  // LATIN CAPITAL LETTER AE
    {"ButtonOE",       0x0152},  // LATIN CAPITAL LIGATURE OE
    {"ButtonCd",       0x00C7},  // LATIN CAPITAL LETTER C WITH CEDILLA
    {"ButtonNnc",      0x00F1},  // LATIN SMALL LETTER N WITH TILDE
    {"ButtonNn",       0x00D1},  // LATIN CAPITAL LETTER N WITH TILDE
    {"ButtonHatenag",  0x00BF},  // INVERTED QUESTION MARK
    {"ButtonBikkurig", 0x00A1},  // INVERTED EXCLAMATION MARK
    {"ButtonNy",       0x0272},  // LATIN SMALL LETTER N WITH LEFT HOOK
    {"ButtonTf",       0x02A7},  // LATIN SMALL LETTER TESH DIGRAPH
    {"ButtonZ33",      0x1D23},  // LATIN LETTER SMALL CAPITAL EZH
    {"ButtonX30c",     0x030C},  // COMBINING CARON
    // Row 7
    {"ButtonCc5",      0x0109},  // LATIN SMALL LETTER C WITH CIRCUMFLEX
    {"Buttongc5",      0x011D},  // LATIN SMALL LETTER G WITH CIRCUMFLEX
    {"ButtonHc5",      0x0125},  // LATIN SMALL LETTER H WITH CIRCUMFLEX
    {"ButtonJc5",      0x0135},  // LATIN SMALL LETTER J WITH CIRCUMFLEX
    {"ButtonSc5",      0x015D},  // LATIN SMALL LETTER S WITH CIRCUMFLEX
    {"ButtonUc6",      0x016D},  // LATIN SMALL LETTER U WITH BREVE
    {"ButtonC5",       0x0108},  // LATIN CAPITAL LETTER C WITH CIRCUMFLEX
    {"ButtonG5",       0x011C},  // LATIN CAPITAL LETTER G WITH CIRCUMFLEX
    {"ButtonH5",       0x0124},  // LATIN CAPITAL LETTER H WITH CIRCUMFLEX
    {"ButtonJ5",       0x0134},  // LATIN CAPITAL LETTER J WITH CIRCUMFLEX
    {"ButtonS5",       0x015C},  // LATIN CAPITAL LETTER S WITH CIRCUMFLEX
    {"ButtonU6",       0x016C},  // LATIN CAPITAL LETTER U WITH BREVE
    {"ButtonZ3dd",     0x01B7},  // LATIN CAPITAL LETTER EZH
    {"ButtonX304",     0x0304},  // COMBINING MACRON
};
// clang-format on

static_assert(std::size(kCells) == kAccentPadRows * kAccentPadColumns,
              "the pad is a full grid: one character per cell");

}  // namespace

std::span<const AccentPadCell> AccentPadCells() {
    return kCells;
}

char16_t AccentPadCodeAt(int row, int column) {
    if (row < 0 || row >= kAccentPadRows || column < 0 || column >= kAccentPadColumns) return 0;
    return kCells[row * kAccentPadColumns + column].code;
}

}  // namespace quenra
