#include "text/LineSorting.h"

#include <algorithm>
#include <memory>
#include <vector>

#ifdef QUENRA_HAVE_ICU_COLLATION
#include <unicode/ucol.h>
#endif

namespace quenra {

namespace {

constexpr char16_t kThaiZero = 0x0E50;

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

#ifdef QUENRA_HAVE_ICU_COLLATION
struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorClose>;

// The Thai collator, or none when ICU's data has no collation at all.  A data set that lacks Thai
// but has the root rules would still order Thai words by their leading vowels, so it counts as
// none too.
Collator OpenThaiCollator() {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open("th", &status));
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING) return nullptr;
    return collator;
}
#endif

}  // namespace

bool ThaiCollationAvailable() {
#ifdef QUENRA_HAVE_ICU_COLLATION
    return OpenThaiCollator() != nullptr;
#else
    return false;
#endif
}

std::u16string SortLines(std::u16string_view text, const LineSortOptions& options) {
    std::vector<std::u16string_view> lines = SplitLines(text);
    // A break at the very end ends the last line; it is no empty line to sort.
    const bool finalBreak = lines.size() > 1 && lines.back().empty();
    if (finalBreak) lines.pop_back();

    std::vector<std::u16string_view> sorted = lines;
#ifdef QUENRA_HAVE_ICU_COLLATION
    const Collator collator = OpenThaiCollator();
#endif
    const auto less = [&](std::u16string_view a, std::u16string_view b) {
#ifdef QUENRA_HAVE_ICU_COLLATION
        if (collator) {
            const UCollationResult result =
                ucol_strcoll(collator.get(), reinterpret_cast<const UChar*>(a.data()),
                             int32_t(a.size()), reinterpret_cast<const UChar*>(b.data()),
                             int32_t(b.size()));
            return options.direction == SortDirection::Ascending ? result == UCOL_LESS
                                                                 : result == UCOL_GREATER;
        }
#endif
        return options.direction == SortDirection::Ascending ? a < b : b < a;
    };
    std::stable_sort(sorted.begin(), sorted.end(), less);

    if (options.removeDuplicates) {
        // The first of identical lines stays; equal lines need not be neighbours after sorting
        // (other lines the collator ranks equal may stand between them).
        std::vector<std::u16string_view> kept;
        kept.reserve(sorted.size());
        for (const std::u16string_view line : sorted) {
            bool seen = false;
            for (auto it = kept.rbegin(); it != kept.rend() && !less(*it, line); ++it) {
                if (*it == line) {
                    seen = true;
                    break;
                }
            }
            if (!seen) kept.push_back(line);
        }
        sorted = std::move(kept);
    }

    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0) out += u"\r\n";
        out += sorted[i];
    }
    if (finalBreak) out += u"\r\n";
    return out;
}

std::u16string ThaiDigitsToArabic(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& unit : out)
        if (unit >= kThaiZero && unit <= kThaiZero + 9) unit = char16_t(u'0' + (unit - kThaiZero));
    return out;
}

std::u16string ArabicDigitsToThai(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& unit : out)
        if (unit >= u'0' && unit <= u'9') unit = char16_t(kThaiZero + (unit - u'0'));
    return out;
}

}  // namespace quenra
