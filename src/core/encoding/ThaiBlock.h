// The Thai block of Unicode, U+0E00..U+0E7F: where the input sequence check, the word kinds and
// detection's look at UTF-16 text find Thai.
#pragma once

namespace quenra {

inline constexpr char32_t kThaiBlockFirst = 0x0E00;
inline constexpr char32_t kThaiBlockLast = 0x0E7F;
inline constexpr char32_t kThaiBlockSize = kThaiBlockLast - kThaiBlockFirst + 1;

constexpr bool IsInThaiBlock(char32_t c) {
    return c >= kThaiBlockFirst && c <= kThaiBlockLast;
}

// U+0E01 KO KAI .. U+0E5B KHOMUT: the span of the block's characters (four code points in it,
// U+0E3B..U+0E3E, are unassigned).
constexpr bool IsInThaiCharacterSpan(char32_t c) {
    return c >= 0x0E01 && c <= 0x0E5B;
}

}  // namespace quenra
