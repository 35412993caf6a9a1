#include "encoding/Tis620.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "encoding/AsciiRuns.h"

namespace quenra {

namespace {

// The reader turned round, for the three 256-unit pages that Tis620Unit reaches: U+0000-U+00FF,
// the Thai block U+0E00-U+0EFF and the punctuation U+2000-U+20FF.  '?' where no byte gives the
// unit (which is also right for U+003F itself).
struct Pages {
    std::array<char, 256> latin{}, thai{}, punctuation{};
};

constexpr Pages BuildPages() {
    Pages pages;
    pages.latin.fill('?');
    pages.thai.fill('?');
    pages.punctuation.fill('?');
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t u = Tis620Unit(static_cast<unsigned char>(b));
        std::array<char, 256>& page = (u >> 8) == 0x00   ? pages.latin
                                      : (u >> 8) == 0x0E ? pages.thai
                                                         : pages.punctuation;
        page[u & 0xFF] = static_cast<char>(b);
    }
    return pages;
}

constexpr Pages kPages = BuildPages();

// 0x80-0x97, where code page 874 has its punctuation; in bytes, so that it makes good vector
// code.
constexpr std::uint8_t IsPunctuationRange(unsigned char b) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(b - 0x80) < 0x18);
}

// Tis620Unit of every byte, for the reader.
constexpr std::array<char16_t, 256> kUnits = [] {
    std::array<char16_t, 256> units{};
    for (unsigned b = 0; b < 256; ++b) units[b] = Tis620Unit(static_cast<unsigned char>(b));
    return units;
}();

constexpr char ByteOf(char16_t unit) {
    switch (unit >> 8) {
        case 0x00:
            return kPages.latin[unit & 0xFF];
        case 0x0E:
            return kPages.thai[unit & 0xFF];
        case 0x20:
            return kPages.punctuation[unit & 0xFF];
        default:
            return '?';
    }
}

// Every byte comes back as itself, and each page holds only units that the reader gives.
static_assert([] {
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t u = Tis620Unit(static_cast<unsigned char>(b));
        const unsigned page = u >> 8;
        if ((page != 0x00 && page != 0x0E && page != 0x20) ||
            static_cast<unsigned char>(ByteOf(u)) != b)
            return false;
    }
    return true;
}());

}  // namespace

std::size_t Tis620ToUtf16(std::string_view in, std::span<char16_t> out) {
    if (out.size() < in.size()) throw std::length_error("Tis620ToUtf16: output buffer too small");
    // The Thai letters by arithmetic, noting whether any byte is one of code page 874's
    // punctuation, in a loop that the compiler turns into vector code; then those few, in the
    // rare line that has any, through the table.
    const auto* const p = reinterpret_cast<const unsigned char*>(in.data());
    char16_t* const o = out.data();
    const std::size_t n = in.size();
    std::uint8_t punctuation = 0;  // not a bool, which would keep the loop from vector code
    for (std::size_t i = 0; i < n; ++i) {
        o[i] = static_cast<char16_t>(p[i] + (IsTis620Thai(p[i]) ? kTis620ThaiOffset : 0));
        punctuation |= IsPunctuationRange(p[i]);
    }
    if (punctuation != 0) {
        for (std::size_t i = 0; i < n; ++i)
            if (IsPunctuationRange(p[i])) o[i] = kUnits[p[i]];
    }
    return n;
}

std::u16string Tis620ToUtf16(std::string_view in) {
    std::u16string out(in.size(), u'\0');
    Tis620ToUtf16(in, out);
    return out;
}

char Tis620ByteOf(char16_t unit) {
    return ByteOf(unit);
}

std::size_t Utf16ToTis620(std::u16string_view in, std::span<char> out) {
    if (out.size() < in.size()) throw std::length_error("Utf16ToTis620: output buffer too small");
    const char16_t* p = in.data();
    const char16_t* const end = p + in.size();
    char* o = out.data();
    while (p < end) {
        if (end - p >= 4 && detail::FourAsciiUnits(p)) {
            for (int k = 0; k < 4; ++k) o[k] = static_cast<char>(p[k]);
            o += 4;
            p += 4;
        } else {
            *o++ = ByteOf(*p++);
        }
    }
    return in.size();
}

std::string Utf16ToTis620(std::u16string_view in) {
    std::string out(in.size(), '\0');
    Utf16ToTis620(in, out);
    return out;
}

}  // namespace quenra
