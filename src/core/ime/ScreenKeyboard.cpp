// The screen keyboard: the Thai Kedmanee layout (TIS 820-2538) over the key positions of a
// Japanese keyboard, every key 37 pixels wide.  Split keys carry the shifted character in their
// upper half and the unshifted one in their lower half.
#include "ime/ScreenKeyboard.h"

#include <iterator>

namespace quenra {
namespace {

struct Row {
    int top, bottom, lowerTop;
};

// y ranges of the four rows and the first y of each row's lower half; then the row of the space
// bar, below the designed picture.
constexpr Row kRows[] = {{0, 37, 19}, {40, 76, 59}, {80, 116, 99}, {121, 157, 140}, {169, 205, 0}};

constexpr int kKeyWidth = 37;

constexpr ScreenKey InRow(int row, int left, int right, std::string_view label, char16_t upper,
                          char16_t lower, ScreenKeyKind kind) {
    const Row& r = kRows[row];
    ScreenKey key{};
    key.left = left;
    key.right = right;
    key.top = r.top;
    key.bottom = r.bottom;
    key.lowerTop = lower != 0 ? r.lowerTop : 0;
    key.label = label;
    key.upper = upper;
    key.lower = lower;
    key.kind = kind;
    return key;
}

constexpr ScreenKey Split(int row, int left, std::string_view label, char16_t upper,
                          char16_t lower) {
    return InRow(row, left, left + kKeyWidth - 1, label, upper, lower, ScreenKeyKind::Character);
}

constexpr ScreenKey Whole(int row, int left, std::string_view label, char16_t character) {
    return InRow(row, left, left + kKeyWidth - 1, label, character, 0, ScreenKeyKind::Character);
}

constexpr ScreenKey Blank(int row, int left, int right) {
    return InRow(row, left, right, {}, 0, 0, ScreenKeyKind::Blank);
}

// clang-format off
constexpr ScreenKey kKeys[] = {
    // Row 1: digits
    Blank(0,   0,  35),
    Whole(0,  40, "1", 0x0E45),          // LAKKHANGYAO
    Whole(0,  81, "2", 0x0E51),          // DIGIT ONE
    Whole(0, 122, "3", 0x0E52),          // DIGIT TWO
    Split(0, 163, "4", 0x0E53, 0x0E20),  // DIGIT THREE / PHO SAMPHAO
    Split(0, 204, "5", 0x0E54, 0x0E16),  // DIGIT FOUR / THO THUNG
    Split(0, 245, "6", 0x0E39, 0x0E38),  // SARA UU / SARA U
    Split(0, 286, "7", 0x0E3F, 0x0E36),  // CURRENCY SYMBOL BAHT / SARA UE
    Split(0, 327, "8", 0x0E55, 0x0E04),  // DIGIT FIVE / KHO KHWAI
    Split(0, 368, "9", 0x0E56, 0x0E15),  // DIGIT SIX / TO TAO
    Split(0, 408, "0", 0x0E57, 0x0E08),  // DIGIT SEVEN / CHO CHAN
    Split(0, 449, "",  0x0E58, 0x0E02),  // DIGIT EIGHT / KHO KHAI
    Split(0, 490, "",  0x0E59, 0x0E0A),  // DIGIT NINE / CHO CHANG
    Split(0, 531, "",  0x0E05, 0x0E03),  // KHO KHON / KHO KHUAT
    {572, 608, 0, 37, 0, "BS", 0, 0, ScreenKeyKind::Backspace},
    // Row 2: Q row
    Blank(1,   0,  57),
    Split(1,  62, "Q", 0x0E50, 0x0E46),  // DIGIT ZERO / MAIYAMOK
    Whole(1, 103, "W", 0x0E44),          // SARA AI MAIMALAI
    Split(1, 144, "E", 0x0E0E, 0x0E33),  // DO CHADA / SARA AM
    Split(1, 184, "R", 0x0E11, 0x0E1E),  // THO NANGMONTHO / PHO PHAN
    Split(1, 225, "T", 0x0E18, 0x0E30),  // THO THONG / SARA A
    Split(1, 266, "Y", 0x0E4D, 0x0E31),  // NIKHAHIT / MAI HAN-AKAT
    Split(1, 307, "U", 0x0E4A, 0x0E35),  // MAI TRI / SARA II
    Split(1, 348, "I", 0x0E13, 0x0E23),  // NO NEN / RO RUA
    Split(1, 388, "O", 0x0E2F, 0x0E19),  // PAIYANNOI / NO NU
    Split(1, 429, "P", 0x0E0D, 0x0E22),  // YO YING / YO YAK
    Split(1, 470, "",  0x0E10, 0x0E1A),  // THO THAN / BO BAIMAI
    Whole(1, 511, "",  0x0E25),          // LO LING
    // Row 3: A row
    Blank(2,   0,  67),
    Split(2,  72, "A", 0x0E24, 0x0E1F),  // RU / FO FAN
    Split(2, 112, "S", 0x0E06, 0x0E2B),  // KHO RAKHANG / HO HIP
    Split(2, 153, "D", 0x0E0F, 0x0E01),  // TO PATAK / KO KAI
    Split(2, 194, "F", 0x0E42, 0x0E14),  // SARA O / DO DEK
    Split(2, 235, "G", 0x0E0C, 0x0E40),  // CHO CHOE / SARA E
    Split(2, 276, "H", 0x0E47, 0x0E49),  // MAITAIKHU / MAI THO
    Split(2, 316, "J", 0x0E4B, 0x0E48),  // MAI CHATTAWA / MAI EK
    Split(2, 357, "K", 0x0E29, 0x0E32),  // SO RUSI / SARA AA
    Split(2, 398, "L", 0x0E28, 0x0E2A),  // SO SALA / SO SUA
    Split(2, 439, "",  0x0E0B, 0x0E27),  // SO SO / WO WAEN
    Whole(2, 480, "",  0x0E07),          // NGO NGU
    Blank(2, 521, 547),
    // Row 4: Z row
    Blank(3,   0,  88),
    Whole(3,  93, "Z", 0x0E1C),          // PHO PHUNG
    Whole(3, 134, "X", 0x0E1B),          // PO PLA
    Split(3, 175, "C", 0x0E09, 0x0E41),  // CHO CHING / SARA AE
    Split(3, 216, "V", 0x0E2E, 0x0E2D),  // HO NOKHUK / O ANG
    Whole(3, 256, "B", 0x0E34),          // SARA I
    Split(3, 297, "N", 0x0E4C, 0x0E37),  // THANTHAKHAT / SARA UEE
    Whole(3, 338, "M", 0x0E17),          // THO THAHAN
    Split(3, 379, "",  0x0E12, 0x0E21),  // THO PHUTHAO / MO MA
    Split(3, 420, "",  0x0E2C, 0x0E43),  // LO CHULA / SARA AI MAIMUAN
    Split(3, 460, "",  0x0E26, 0x0E1D),  // LU / FO FA
    Blank(3, 501, 608),
    // Below the designed picture, under C to the key right of M as on a real keyboard.
    InRow(4, 175, 415, "space", u' ', 0, ScreenKeyKind::Character),
    // Enter spans the Q and A rows.
    {552, 608, 41, 116, 0, "Enter", 0, 0, ScreenKeyKind::Enter},
};
// clang-format on

// 46 typing keys, the space bar, Backspace, Enter and the blank keys at the row ends.
static_assert(std::size(kKeys) == 46 + 1 + 2 + 6);

// No two regions overlap, and every key lies inside the picture once moved by the offset.
constexpr bool KeysAreDisjointAndInside() {
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const ScreenKey& a = kKeys[i];
        if (a.left > a.right || a.top > a.bottom) return false;
        if (a.right + kScreenKeyPictureOffset >= kScreenKeyPictureWidth ||
            a.bottom + kScreenKeyPictureOffset >= kScreenKeyPictureHeight)
            return false;
        if (a.IsSplit() && (a.lowerTop <= a.top || a.lowerTop > a.bottom || a.lower == 0))
            return false;
        if (a.kind == ScreenKeyKind::Character && a.upper == 0) return false;
        for (std::size_t j = i + 1; j < std::size(kKeys); ++j) {
            const ScreenKey& b = kKeys[j];
            if (a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom)
                return false;
        }
    }
    return true;
}
static_assert(KeysAreDisjointAndInside());

}  // namespace

std::span<const ScreenKey> ScreenKeys() {
    return kKeys;
}

std::optional<ScreenKeyHit> HitScreenKey(int x, int y) {
    // Nothing lies left of the first key or above the top row; blank keys there included.
    if (x < 40 || y < 0) return std::nullopt;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const ScreenKey& key = kKeys[i];
        if (key.kind == ScreenKeyKind::Blank) continue;
        if (x < key.left || x > key.right || y < key.top || y > key.bottom) continue;
        char16_t character = 0;
        if (key.kind == ScreenKeyKind::Character)
            character = key.IsSplit() && y >= key.lowerTop ? key.lower : key.upper;
        return ScreenKeyHit{i, key.kind, character};
    }
    return std::nullopt;
}

}  // namespace quenra
