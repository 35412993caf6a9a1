// UTF-16 text made readable in test failure messages.
#pragma once

#include <cstddef>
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

}  // namespace quenra::test
