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
    switch (inputMode) {
        case RomaIME:
            return RomanizedInputKeyFindBox(box, key, state.decidePending);
        case DirectIME:
            return DirectInputKey(box, key, layout);
        default:
            return key;
    }
}

}  // namespace quenra
