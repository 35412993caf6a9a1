// Routing of one key press of the find window's edit boxes by the main window's input mode, with
// the boxes' own one-shot accent.  The main surface's routing is KeyRouter's.
#pragma once

#include <string_view>

#include "editing/TextControl.h"
#include "ime/InputMode.h"
#include "ime/ThaiTyping.h"

namespace quenra {

// What the armed accent types.
inline constexpr std::u16string_view kAccentText{u"\u0301"};

// The find window's flags, one of each for both of its edit boxes and separate from the main
// window's KeyRouter.
struct FindBoxKeyState {
    bool accentPending = false;
    bool decidePending = false;
    TypingCheck check{};  // its level is the main window's
};

// A key press of one of the find window's edit boxes after its Enter handling: types the armed
// accent at the end of the selection, else hands the key to the find-box composer or direct
// input.  The boxes have no mode of their own: `inputMode` and `layout` are the main window's.
// Returns the key the box is still to process (0 when consumed).
char RouteFindBoxKey(TextControl& box, char key, int inputMode, DirectLayout layout,
                     FindBoxKeyState& state);

}  // namespace quenra
