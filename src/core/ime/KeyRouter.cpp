// The main surface's key routing: the one-shot accent first, then the input mode.
#include "ime/KeyRouter.h"

#include <algorithm>
#include <optional>

#include "ime/DirectInput.h"
#include "ime/KeyRouting.h"
#include "ime/Romanized.h"

namespace quenra {

char KeyRouter::RouteKey(TextControl& control, char key, DirectLayout layout) {
    composing_ = false;
    check_.refused = false;
    if (state_.accentPending) {
        // The armed accent takes this key whatever the mode.
        control.InsertAtCaret(kAccentText);
        state_.accentPending = false;
        return kKeyNone;
    }
    switch (state_.inputMode) {
        case RomaIME: {
            const char rest = RomanizedInputKey(control, key, state_.decidePending, &check_);
            // A key with a ring typed a character its next press may still replace.
            const RomanizedKey* entry = FindRomanizedKey(key);
            if (rest == kKeyNone && entry && !entry->ring.empty() && !check_.refused) {
                const std::optional<char16_t> typed = control.CharBeforeCaret();
                composing_ = typed && std::find(entry->ring.begin(), entry->ring.end(), *typed) !=
                                          entry->ring.end();
            }
            return rest;
        }
        case DirectIME:
            return DirectInputKey(control, key, layout, &check_);
        default:  // nonIME, and any value that is not a mode
            return key;
    }
}

}  // namespace quenra
