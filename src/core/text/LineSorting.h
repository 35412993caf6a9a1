// Sorting lines in Thai dictionary order, and switching digits between Thai and Arabic, for the
// edit menu's text tools.  Both work on text as the text control reads it (line breaks as CR LF)
// and give back the text to write in its place.
//
// Thai order comes from ICU's collator for the locale "th", whatever the process's own locale: a
// Thai word is ordered by its consonant before the leading vowel written in front of it (เกม
// after กา), which neither code-point order nor a collator of another locale gives.
#pragma once

#include <string>
#include <string_view>

namespace quenra {

enum class SortDirection { Ascending, Descending };

struct LineSortOptions {
    SortDirection direction = SortDirection::Ascending;
    // Lines identical unit for unit are kept once.  Lines the collator only ranks equal (the same
    // letters in another normal form, say) are all kept.
    bool removeDuplicates = false;
};

// Whether lines are ordered by the Thai collator; false in a build without ICU's collation or
// when ICU's data lacks it, where lines are ordered by their UTF-16 units instead.
bool ThaiCollationAvailable();

// The lines of `text` sorted.  A line break that ends the text stays at the end, and the lines
// before it are sorted; lines compare equal under the collator keep their order (ties in
// descending order too).
std::u16string SortLines(std::u16string_view text, const LineSortOptions& options);

// Thai digits ๐–๙ (U+0E50..U+0E59) as 0–9, everything else as it is.
std::u16string ThaiDigitsToArabic(std::u16string_view text);
// 0–9 as Thai digits ๐–๙, everything else as it is.
std::u16string ArabicDigitsToThai(std::u16string_view text);

}  // namespace quenra
