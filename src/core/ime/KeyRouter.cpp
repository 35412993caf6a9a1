// The main surface's key routing: the one-shot accent first, then the input mode.
#include "ime/KeyRouter.h"

#include "ime/DirectInput.h"
#include "ime/KeyRouting.h"
#include "ime/Romanized.h"

namespace quenra {

KeyOutcome KeyRouter::RouteKey(TextControl& control, char key) {
    if (state_.accentPending) {
        // The armed accent takes this key whatever the mode.
        control.InsertAtCaret(kAccentText);
        state_.accentPending = false;
        return {};
    }
    switch (state_.inputMode) {
        case RomaIME:
            return RomanizedInputKey(control, key, state_.decidePending, check_);
        case DirectIME:
            return DirectInputKey(control, key, state_.layout, check_);
        case nonIME:
            break;
    }
    return {.keyLeft = key};
}

}  // namespace quenra
