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

}  // namespace quenra::detail
