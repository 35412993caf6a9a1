// TIS-620 reading and writing.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quenra {

// The unit for one TIS-620 byte: 0xA1-0xDA and 0xDF-0xFB are the Thai letters and signs
// U+0E01-U+0E3A and U+0E3F-U+0E5B (byte + 0x0D60); the nine bytes that Windows code page 874
// gives punctuation in 0x80-0x9F are read as it reads them (0x80 EURO SIGN, 0x85 HORIZONTAL
// ELLIPSIS, 0x91-0x94 the single and double quotation marks, 0x95 BULLET, 0x96 EN DASH, 0x97
// EM DASH); every other byte gives the unit of the same number (the other C1 controls and
// U+00A0 as in ISO/IEC 8859-11, Latin-1 for the eight bytes it leaves undefined).  Never an
// error, and no two bytes give the same unit.
constexpr bool IsTis620Thai(unsigned char b) {
    return (b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB);
}
inline constexpr char16_t kTis620ThaiOffset = 0x0D60;

constexpr char16_t Tis620Unit(unsigned char b) {
    if (IsTis620Thai(b)) return static_cast<char16_t>(b + kTis620ThaiOffset);
    switch (b) {
        case 0x80:
            return u'\u20AC';
        case 0x85:
            return u'\u2026';
        case 0x91:
            return u'\u2018';
        case 0x92:
            return u'\u2019';
        case 0x93:
            return u'\u201C';
        case 0x94:
            return u'\u201D';
        case 0x95:
            return u'\u2022';
        case 0x96:
            return u'\u2013';
        case 0x97:
            return u'\u2014';
        default:
            return static_cast<char16_t>(b);
    }
}

// TIS-620 -> UTF-16, one unit per byte (a zero byte too); `out` holds in.size() units
// (throws std::length_error otherwise).  Returns the number of units written.
std::size_t Tis620ToUtf16(std::string_view in, std::span<char16_t> out);
std::u16string Tis620ToUtf16(std::string_view in);

// The byte written for a unit: the byte that Tis620Unit reads as that unit, '?' (0x3F) for any
// other unit (a surrogate too).  So every byte string read as TIS-620 is written back as it was.
char Tis620ByteOf(char16_t unit);

// UTF-16 -> TIS-620, one byte per unit through Tis620ByteOf; `out` holds in.size() bytes
// (throws std::length_error otherwise).  Returns the number of bytes written.
std::size_t Utf16ToTis620(std::u16string_view in, std::span<char> out);
std::string Utf16ToTis620(std::u16string_view in);

// Status text of an opened TIS-620 file.
inline constexpr std::string_view kTis620StatusText = "TIS-620";

}  // namespace quenra
