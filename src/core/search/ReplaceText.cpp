// Replacing the first occurrence, or every one in one pass.
#include "search/ReplaceText.h"

#include "search/FindUnits.h"

namespace quenra {

bool ReplaceFirst(std::u16string& text, std::u16string_view find, std::u16string_view replacement) {
    if (find.empty()) return false;
    const std::size_t at = std::u16string_view(text).find(find);
    if (at == std::u16string_view::npos) return false;
    text.replace(at, find.size(), replacement);
    return true;
}

std::size_t CountEvery(std::u16string_view text, std::u16string_view find) {
    std::size_t count = 0;
    for (std::size_t p = FindUnits(text, find, 0); p != std::u16string_view::npos;
         p = FindUnits(text, find, p + find.size()))
        ++count;
    return count;
}

ReplacedText ReplaceEvery(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement) {
    return ReplaceEvery(text, find, replacement, CountEvery(text, find));
}

ReplacedText ReplaceEvery(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement, std::size_t count) {
    ReplacedText out;
    if (count == 0) {
        out.text.assign(text);
        return out;
    }
    // With the occurrences counted first, the result is allocated once at its final size: each
    // unit of the text is copied once, never the rest of the text per occurrence.
    out.text.reserve(text.size() - count * find.size() + count * replacement.size());
    std::size_t from = 0;
    for (std::size_t at = FindUnits(text, find, 0); at != std::u16string_view::npos;
         at = FindUnits(text, find, from)) {
        out.text.append(text.substr(from, at - from));
        out.text.append(replacement);
        from = at + find.size();
        ++out.count;
    }
    out.text.append(text.substr(from));
    return out;
}

}  // namespace quenra
