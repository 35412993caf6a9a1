// The search for a string of units, eight places at a time where SSE2 is there.
#include "search/FindUnits.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenra {

std::size_t FindUnits(std::u16string_view text, std::u16string_view needle, std::size_t from) {
    constexpr std::size_t npos = std::u16string_view::npos;
    const std::size_t n = needle.size();
    if (n == 0 || text.size() < n || from > text.size() - n) return npos;
    const std::size_t last = text.size() - n;  // the last place an occurrence can start
    const char16_t first = needle.front();
    std::size_t i = from;
#if defined(__SSE2__)
    // Eight places at a time are tried for the first unit; only they get a full comparison.
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(first));
    for (; i + 8 <= last + 1; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted)));
        while (hits != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(hits)) / 2;
            if (text.substr(at, n) == needle) return at;
            hits &= hits - 1;  // a unit that matches sets two bits
            hits &= hits - 1;
        }
    }
#endif
    for (; i <= last; ++i) {
        if (text[i] == first && text.substr(i, n) == needle) return i;
    }
    return npos;
}

}  // namespace quenra
