// Routing of one key press of the find window's edit boxes by the main window's input mode, with
// the boxes' own one-shot accent.  The main surface's routing is KeyRouter's.
#pragma once

#include <string_view>

#include "editing/TextControl.h"
#include "ime/InputMode.h"
#include "ime/KeyOutcome.h"
#include "ime/KeyRouter.h"

namespace quenra {

// What the armed accent types.
inline constexpr std::u16string_view kAccentText{u"\u0301"};

// The find window's flags, one of each for both of its edit boxes and separate from the main
// window's KeyRouter.
struct FindBoxKeyState {
    bool accentPending = false;
    bool decidePending = false;
};

// A key press of one of the find window's edit boxes after its Enter handling: types the armed
// accent at the end of the selection, else hands the key to the find-box composer or direct
// input.  The boxes have no mode, layout or sequence check of their own: they type by `main`'s,
// and leave its flags alone.
KeyOutcome RouteFindBoxKey(TextControl& box, char key, const KeyRouter& main,
                           FindBoxKeyState& state);

}  // namespace quenra
