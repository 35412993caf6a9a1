// The few Unicode facts every transform shares: the replacement character and the surrogates.
#pragma once

namespace quenra {

// U+FFFD REPLACEMENT CHARACTER: what an undecodable sequence or a lone surrogate becomes.
inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

constexpr bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDFFF;
}
// The code point of a high and a low surrogate.
constexpr char32_t CombineSurrogates(char16_t high, char16_t low) {
    return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}
// The two surrogates of a code point from U+10000 up.
constexpr char16_t HighSurrogateOf(char32_t c) {
    return static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
}
constexpr char16_t LowSurrogateOf(char32_t c) {
    return static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

}  // namespace quenra
