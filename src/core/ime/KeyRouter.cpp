// The main surface's key routing: the one-shot accent first, then the input mode.
#include "ime/KeyRouter.h"

#include "ime/DirectInput.h"
#include "ime/KeyRouting.h"
#include "ime/Romanized.h"

namespace quenra {

char KeyRouter::RouteKey(TextControl& control, char key, DirectLayout layout) {
    if (state_.accentPending) {
        // The armed accent takes this key whatever the mode.
        control.InsertAtCaret(kAccentText);
        state_.accentPending = false;
        return kKeyNone;
    }
    switch (state_.inputMode) {
        case RomaIME:
            return RomanizedInputKey(control, key, state_.decidePending);
        case DirectIME:
            return DirectInputKey(control, key, layout);
        default:  // nonIME, and any value that is not a mode
            return key;
    }
}

}  // namespace quenra
