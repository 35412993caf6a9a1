// Key routing of the find boxes: the one-shot accent first, then the input mode.
#include "ime/KeyRouting.h"

#include "editing/Idioms.h"
#include "ime/DirectInput.h"
#include "ime/Romanized.h"

namespace quenra {

KeyOutcome RouteFindBoxKey(TextControl& box, char key, const KeyRouter& main,
                           FindBoxKeyState& state) {
    if (state.accentPending) {
        // Unlike the main surface, the box keeps its selection and types after it.
        CollapseToEnd(box);
        ReplaceAndMoveOn(box, kAccentText);
        state.accentPending = false;
        return {};
    }
    switch (main.InputMode()) {
        case RomaIME:
            return RomanizedInputKeyFindBox(box, key, state.decidePending, main.SequenceCheck());
        case DirectIME:
            return DirectInputKey(box, key, main.Layout(), main.SequenceCheck());
        case nonIME:
            break;
    }
    return {.keyLeft = key};
}

}  // namespace quenra
