// Text and bytes made readable in test failure messages.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace quenra::test {

// Printable ASCII as it is, every other unit as \uXXXX.  With keepEachEnd above zero, a text
// longer than twice that many units keeps only keepEachEnd units at each end, the middle
// replaced by "...(N units)...".
inline std::string Show(std::u16string_view s, std::size_t keepEachEnd = 0) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (keepEachEnd > 0 && s.size() > 2 * keepEachEnd && i == keepEachEnd) {
            out += "...(" + std::to_string(s.size()) + " units)...";
            i = s.size() - keepEachEnd;
        }
        const char16_t ch = s[i];
        if (ch >= 0x20 && ch < 0x7F) {
            out += char(ch);
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(ch >> shift) & 15];
        }
    }
    return out;
}

// Bytes as space-separated hexadecimal pairs ("61 0D 0A ").
inline std::string Hex(std::string_view bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    return out;
}

// UTF-16 units as space-separated four-digit hexadecimal numbers ("0E01 0E32 ").
inline std::string Hex(std::u16string_view units) {
    std::string out;
    char buf[6];
    for (char16_t u : units) {
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(u));
        out += buf;
    }
    return out;
}

}  // namespace quenra::test
