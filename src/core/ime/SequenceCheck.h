// The input sequence check of Thai: which character may follow which in a display cell, after the
// WTT 2.0 rules that Thai keyboards commonly apply.  Off by default; basic refuses what can never
// render (two tone marks on one consonant, an upper vowel on a leading vowel), strict also refuses
// what is unusual in Thai spelling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quenra {

enum class SequenceCheckLevel : int { Off = 0, Basic = 1, Strict = 2 };

// The character classes of the rules.
enum class ThaiCharClass : std::uint8_t {
    Ctrl,  // control characters, and the start of a line
    Non,   // characters that take no marks: Latin, digits, Thai signs and digits, anything else
    Cons,  // consonants
    Lv,    // leading vowels
    Fv1,   // following vowels
    Fv2,
    Fv3,
    Bv1,   // below vowels
    Bv2,
    Bd,    // below diacritic
    Tone,  // tone marks
    Ad1,   // above diacritics
    Ad2,
    Ad3,
    Av1,   // above vowels
    Av2,
    Av3,
};
inline constexpr int kThaiCharClassCount = 17;

// The class of any UTF-16 unit (units outside the Thai block are Ctrl or Non).
ThaiCharClass ClassOfChar(char16_t c);

// Where a character sits in its display cell.
enum class ThaiCellPlace : std::uint8_t {
    Base,    // on the line: a cell's first character, and every character that is no mark
    Below,   // below vowels and phinthu
    Above,   // above vowels and yamakkan: the vowel level over the consonant
    Top,     // tone marks and thanthakhat: over the vowel level
    Either,  // maitaikhu and nikhahit: on the vowel level when it is free, else on top
};
ThaiCellPlace CellPlaceOf(char16_t c);

// Whether `typed` may follow `previous` at `level` (0 as `previous`: the start of a line).
bool SequenceAccepts(char16_t previous, char16_t typed, SequenceCheckLevel level);

// What typing one character does under the check.
struct SequenceVerdict {
    enum class Kind { Accept, Correct, Refuse };
    Kind kind = Kind::Accept;
    // Correct: how many units just before the caret `text` replaces.
    int replaceBefore = 0;
    // Accept: the typed unit.  Correct: what replaces those units, the typed unit included.
    std::u16string text;
    bool operator==(const SequenceVerdict&) const = default;
};

// `before` is the text of the caret's line up to the caret (only its last few units, the cell
// being built, matter).  Where the rules allow a mend, it is made as Thai keyboards make it:
//   - a tone mark typed before an upper or lower vowel is put after it;
//   - a second vowel or tone mark of the same place replaces the first (a vowel that can't carry
//     the cell's top mark drops it, and an upper or lower vowel replaces a sara am);
//   - a tone mark typed after sara am is put before it;
//   - ฤ or ฦ followed by sara aa becomes ฤๅ or ฦๅ, and nikhahit followed by sara aa becomes sara am.
// Mends happen at Basic and Strict alike; what a mend may produce is judged at the chosen level.
SequenceVerdict CheckTypedChar(std::u16string_view before, char16_t typed, SequenceCheckLevel level);

}  // namespace quenra
