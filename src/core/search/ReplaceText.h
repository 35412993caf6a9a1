// Replacing text: the first occurrence, or every occurrence in one pass (Replace All and the
// selection transforms).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenra {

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
// The same with the count of occurrences already known (CountEvery).
ReplacedText ReplaceEvery(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement, std::size_t count);

// How many occurrences ReplaceEvery replaces: left to right, without overlap; none for an empty
// `find`.
std::size_t CountEvery(std::u16string_view text, std::u16string_view find);

}  // namespace quenra
