// String replacement shared by the search engine and the selection transforms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenra {

// The first occurrence of `needle` in `text` at or after `from`, or npos; an empty needle is
// never found.  What std::u16string_view::find gives, several times faster on long texts.
std::size_t FindUnits(std::u16string_view text, std::u16string_view needle, std::size_t from);

// Replaces the first occurrence of `find` in `text` by `replacement`; false (text unchanged) when
// there is none.  An empty `find` counts as absent: it would "occur" everywhere, and a caller
// looping until false would never stop.
bool ReplaceFirst(std::u16string& text, std::u16string_view find, std::u16string_view replacement);

struct ReplacedText {
    std::u16string text;
    std::size_t count = 0;  // occurrences replaced
};

// Replaces every occurrence of `find`, left to right and without overlap, in one pass; a
// replacement is never searched again (a -> aa doubles each a once).  Where the replacement
// cannot form a new occurrence this is what calling ReplaceFirst until false gives, but in linear
// time instead of a full rescan and copy per occurrence.  An empty `find` replaces nothing.
ReplacedText ReplaceEvery(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement);

}  // namespace quenra
