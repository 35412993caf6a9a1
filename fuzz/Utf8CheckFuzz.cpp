// CheckUtf8Sample against an independent strict decoder: a sample passes exactly when decoding
// it code point by code point yields no error, except for a sequence that the end of the sample
// cuts short and that some continuation bytes could still complete into a valid code point.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "encoding/Detection.h"

namespace {

// Decodes by arithmetic: the lead's bit pattern gives the length, the code point is assembled
// from the payload bits, then checked for overlong forms, surrogates and the upper limit.
bool DecodesStrictly(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t cp, least;
        if ((b & 0xE0) == 0xC0) {
            length = 2, cp = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, cp = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, cp = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        std::size_t k = 1;
        for (; k < length && i + k < s.size(); ++k) {
            const auto c = static_cast<std::uint8_t>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
        }
        // Cut short: the code points its completions reach.  Complete: just this one.
        const unsigned missing = static_cast<unsigned>(length - k);
        std::uint32_t lo = cp << (6 * missing);
        std::uint32_t hi = lo | ((1u << (6 * missing)) - 1);
        if (lo < least) lo = least;
        if (hi > 0x10FFFF) hi = 0x10FFFF;
        if (lo > hi) return false;
        if (lo >= 0xD800 && hi <= 0xDFFF) return false;  // nothing but surrogates
        i += k;
        if (missing > 0) return true;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sample(reinterpret_cast<const char*>(data), size);
    // An empty sample is valid for no check.
    FUZZ_CHECK(quenra::CheckUtf8Sample(sample) == (!sample.empty() && DecodesStrictly(sample)));
    return 0;
}
