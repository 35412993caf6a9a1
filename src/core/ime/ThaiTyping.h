// Typing one character under the Thai input sequence check: every way of typing Thai (the
// direct keys, the romanized keys, the screen keyboard and the pads) goes through here.
#pragma once

#include "editing/TextControl.h"
#include "ime/KeyOutcome.h"
#include "ime/SequenceCheck.h"

namespace quenra {

// How many units before the caret the check reads: a display cell is at most a consonant, a
// vowel above or below it and a tone mark, with one unit to spare.
inline constexpr Position kCellContext = 4;

// What typing one character did.
struct TypedChar {
    Refusal refusal = Refusal::None;
    // The unit the caret now follows: the typed character, or the last unit of the mend that took
    // it in; 0 when refused.
    char16_t beforeCaret = 0;
};

// Replaces the selection by `typed` and puts the caret after it, as a typed key does.  With the
// check on, a Thai character is first checked against the cell before the selection: refused
// leaves everything as it was; corrected rewrites the units before the caret that the mend
// names, the typed character included.  With the check off the character is simply typed.
TypedChar TypeCharChecked(TextControl& control, char16_t typed, SequenceCheckLevel level);

}  // namespace quenra
