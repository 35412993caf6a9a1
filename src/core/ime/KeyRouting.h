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

// The find window's flags, one of each for both of its edit boxes and separate from the main
// window's.
struct FindBoxKeyState {
    bool accentPending = false;
    bool decidePending = false;
};

// A key press of one of the find window's edit boxes after its Enter handling: types the armed
// accent at the end of the selection, else hands the key to the find-box composer or direct
// input.  The boxes have no mode of their own: `inputMode` and `layout` are the main window's.
// Returns the key the box is still to process (0 when consumed).
char RouteFindBoxKey(TextControl& box, char key, int inputMode, DirectLayout layout,
                     FindBoxKeyState& state);

}  // namespace quenra
