// Folding a text to a search key: the forms a reader takes for the same text (letter case; Thai
// and Japanese look-alike forms) become the same key, and every unit of the key remembers which
// units of the text it came from, so that a match in the key selects exactly the text it covers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenra {

struct FoldRules {
    // Latin, Greek, Cyrillic and full-width Latin letters fold to one case.
    bool foldCase = false;
    // Thai ำ and ํ+า, แ and เเ, the order of the marks on one consonant; 〜 and ～; full-width
    // and half-width forms of ASCII and katakana.
    bool lookAlike = false;
    bool Folds() const { return foldCase || lookAlike; }
};

// A text folded to its key.  Key unit i came from the text's units [from[i], to[i]); both run
// in ascending order, so a key range [a, b) covers the text's units [from[a], to[b - 1]).  Marks
// that are put in order on a consonant all carry the span of the whole run of marks.
struct FoldedText {
    std::u16string key;
    std::vector<std::size_t> from;
    std::vector<std::size_t> to;
};

FoldedText FoldText(std::u16string_view text, const FoldRules& rules);
// The same into `out`, whose buffers are used again; the map only `withMap`.
void FoldInto(std::u16string_view text, const FoldRules& rules, FoldedText& out, bool withMap);
// The key alone (for the search text).
std::u16string FoldKey(std::u16string_view text, const FoldRules& rules);

// The case fold of one unit, the same one FoldText makes (one unit to one unit).
char16_t FoldCase(char16_t unit);

// The first key unit of `unit` folded alone.
char16_t FoldUnit(char16_t unit, const FoldRules& rules);

// Whether unit `at` of `text` may fold together with the units before it: a Thai mark, ำ, the า
// after ํ, เ, half-width katakana and its sound marks.  A unit that may not always begins a fold
// of its own, and so does the first of a run of units that may.
bool FoldsWithThoseBefore(std::u16string_view text, std::size_t at, const FoldRules& rules);

}  // namespace quenra
