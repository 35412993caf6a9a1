// Routing of one key press of an editing control by input mode, with the one-shot accent.
#pragma once

#include "editing/TextControl.h"
#include "ime/InputMode.h"

namespace quenra {

inline constexpr char16_t kCombiningAcute = 0x0301;

struct KeyRoutingState {
    int inputMode = RomaIME;
    DirectLayout layout = JapaneseLayout;
    bool accentPending = false;
    bool decidePending = false;
    bool documentModified = false;
};

// The main editing surface's key press: marks the document modified, types the armed accent,
// else hands the key to the composer or direct input.  Returns the key the control is still to
// process (0 when consumed).
char RouteMainKey(TextControl& memo, char key, KeyRoutingState& state);

}  // namespace quenra
