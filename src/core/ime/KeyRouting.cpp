// Key routing of the find boxes: the one-shot accent first, then the input mode.
#include "ime/KeyRouting.h"

#include "editing/Idioms.h"
#include "ime/DirectInput.h"
#include "ime/Romanized.h"

namespace quenra {

char RouteFindBoxKey(TextControl& box, char key, int inputMode, DirectLayout layout,
                     FindBoxKeyState& state) {
    if (state.accentPending) {
        // Unlike the main surface, the box keeps its selection and types after it.
        CollapseToEnd(box);
        ReplaceAndMoveOn(box, kAccentText);
        state.accentPending = false;
        return kKeyNone;
    }
    state.check.refused = false;
    switch (inputMode) {
        case RomaIME:
            return RomanizedInputKeyFindBox(box, key, state.decidePending, &state.check);
        case DirectIME:
            return DirectInputKey(box, key, layout, &state.check);
        default:
            return key;
    }
}

}  // namespace quenra
