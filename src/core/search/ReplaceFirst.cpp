// String replacement shared by the search engine and the selection transforms.
#include "search/ReplaceFirst.h"

namespace quenra {

bool ReplaceFirst(std::u16string& text, std::u16string_view find, std::u16string_view replacement) {
    if (find.empty()) return false;
    const std::size_t at = std::u16string_view(text).find(find);
    if (at == std::u16string_view::npos) return false;
    text.replace(at, find.size(), replacement);
    return true;
}

ReplacedText ReplaceEvery(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement) {
    ReplacedText out;
    std::size_t at = find.empty() ? std::u16string_view::npos : text.find(find);
    if (at == std::u16string_view::npos) {
        out.text.assign(text);
        return out;
    }
    // The result grows by appending only: each unit of the text is copied once (plus amortised
    // regrowth when replacements are longer), never the rest of the text per occurrence.
    out.text.reserve(text.size());
    std::size_t from = 0;
    for (; at != std::u16string_view::npos; at = text.find(find, from)) {
        out.text.append(text.substr(from, at - from));
        out.text.append(replacement);
        from = at + find.size();
        ++out.count;
    }
    out.text.append(text.substr(from));
    return out;
}

}  // namespace quenra
