// TIS-620 decoding.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quenra {

// The unit for one TIS-620 byte: 0xA1-0xDA and 0xDF-0xFB are the Thai letters and signs
// U+0E01-U+0E3A and U+0E3F-U+0E5B (byte + 0x0D60); every other byte gives the unit of the
// same number (C1 controls and U+00A0 as in ISO/IEC 8859-11, Latin-1 for the eight bytes it
// leaves undefined).  Never an error.
constexpr char16_t Tis620Unit(unsigned char b) {
    const bool thai = (b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB);
    return static_cast<char16_t>(thai ? b + 0x0D60 : b);
}

// TIS-620 -> UTF-16, one unit per byte (a zero byte too); `out` holds in.size() units
// (throws std::length_error otherwise).  Returns the number of units written.
std::size_t Tis620ToUtf16(std::string_view in, std::span<char16_t> out);
std::u16string Tis620ToUtf16(std::string_view in);

// Status text of an opened TIS-620 file.
inline constexpr std::string_view kTis620StatusText = "TIS-620";

}  // namespace quenra
