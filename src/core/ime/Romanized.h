// The romanized multi-tap composer: the text itself is the composition buffer.
#pragma once

#include <array>
#include <span>

#include "editing/TextControl.h"
#include "ime/KeyOutcome.h"
#include "ime/SequenceCheck.h"

namespace quenra {

struct RomanizedKey {
    char key;
    char16_t base;                   // inserted for a fresh press
    std::span<const char16_t> ring;  // empty for a plain key; else starts with base
};

extern const std::array<RomanizedKey, 31> RomanizedKeyTable;

// Entry for a key, or nullptr.
const RomanizedKey* FindRomanizedKey(char key);

// The composer on the main editing surface.  `decidePending` is the caller window's flag.
// With a sequence check, a fresh character is checked (and mended) as any typed one; a step
// through a key's ring passes over the members that cannot follow the character before, and
// when none can, the key is refused and the text stays.  A key that typed a member of its ring
// leaves a composition open (the outcome's composingEnd).
KeyOutcome RomanizedInputKey(TextControl& control, char key, bool& decidePending,
                             SequenceCheckLevel check = SequenceCheckLevel::Off);

// The find window's variant: every key acts at the start of the selection, which collapses.
KeyOutcome RomanizedInputKeyFindBox(TextControl& control, char key, bool& decidePending,
                                    SequenceCheckLevel check = SequenceCheckLevel::Off);

}  // namespace quenra
