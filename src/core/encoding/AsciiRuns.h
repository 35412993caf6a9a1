// Word-at-a-time tests for runs of ASCII, which the conversions copy eight bytes or four units
// at a time.
#pragma once

#include <cstdint>
#include <cstring>

namespace quenra::detail {

// None of the eight bytes at p has its high bit set.
inline bool EightAsciiBytes(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return (w & 0x8080808080808080ULL) == 0;
}

// All four units at p are below 0x80.
inline bool FourAsciiUnits(const char16_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return (w & 0xFF80FF80FF80FF80ULL) == 0;
}

// Copies the ASCII unit at p as a byte, or four at once when the next four are all ASCII; moves
// both pointers on.  *p must be below 0x80.
template <typename Byte>
inline void CopyAscii(const char16_t*& p, const char16_t* end, Byte*& o) {
    if (end - p >= 4 && FourAsciiUnits(p)) {
        for (int k = 0; k < 4; ++k) o[k] = static_cast<Byte>(p[k]);
        o += 4;
        p += 4;
    } else {
        *o++ = static_cast<Byte>(*p++);
    }
}

}  // namespace quenra::detail
