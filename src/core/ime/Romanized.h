// The romanized multi-tap composer: the text itself is the composition buffer.
#pragma once

#include <array>
#include <span>

#include "editing/TextControl.h"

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
char RomanizedInputKey(TextControl& control, char key, bool& decidePending);

// The find window's variant: every key acts at the start of the selection, which collapses.
char RomanizedInputKeyFindBox(TextControl& control, char key, bool& decidePending);

}  // namespace quenra
