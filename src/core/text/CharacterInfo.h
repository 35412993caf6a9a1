// What the status bar and the character window tell about the text at the caret: the character
// after it (its code point, its Unicode name and its bytes in an encoding) and the caret's column
// counted in characters as a reader counts them, one for a letter with all its marks (a grapheme
// cluster), rather than in UTF-16 units.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/SaveEncoding.h"

namespace quenra {

struct CaretCharacter {
    char32_t codePoint = 0;  // a lone surrogate stands for itself
    std::size_t units = 0;   // 1, or 2 for a surrogate pair
};

// The character that starts at `offset` of `text`, or none at its end.
std::optional<CaretCharacter> CharacterAt(std::u16string_view text, std::size_t offset);

// "U+0E33", at least four hexadecimal digits.
std::string CodePointText(char32_t codePoint);

// The character's Unicode name ("THAI CHARACTER SARA AM"), or for one without a name ICU's label
// for it ("<control-0009>").  Empty when the build has no Unicode names (no ICU).
std::string UnicodeName(char32_t codePoint);
bool HasUnicodeNames();

// The bytes the character is written as in `encoding` (UTF-16 in its byte order, no mark), or
// none when the encoding cannot hold it.
std::optional<std::string> CharacterBytes(char32_t codePoint, SaveEncoding encoding);
// Bytes as "E0 B8 B3".
std::string HexBytes(std::string_view bytes);

// How many characters (grapheme clusters) `text` holds: the zero-based column of a caret at
// the end of `text`, when `text` is its line up to the caret.  A caret inside a cluster counts
// that cluster as passed.
std::size_t CharacterColumn(std::u16string_view text);
// The offset in units where character `column` (zero-based) of the line `text` starts; the
// line's length when it has fewer characters.
std::size_t OffsetOfCharacterColumn(std::u16string_view text, std::size_t column);

}  // namespace quenra
