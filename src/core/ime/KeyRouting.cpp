// Key routing of the editing controls: the one-shot accent first, then the input mode.
#include "ime/KeyRouting.h"

#include "editing/Idioms.h"
#include "ime/DirectInput.h"
#include "ime/Romanized.h"

namespace quenra {

namespace {

constexpr char16_t kAccentText[] = {kCombiningAcute};

}  // namespace

char RouteMainKey(TextControl& memo, char key, KeyRoutingState& state) {
    // Any key press counts as a change, even one that ends up consumed or changes nothing.
    state.documentModified = true;
    if (state.accentPending) {
        // The armed accent takes this key whatever the mode.
        memo.InsertAtCaret(std::u16string_view(kAccentText, 1));
        state.accentPending = false;
        return kKeyNone;
    }
    switch (state.inputMode) {
        case RomaIME:
            return RomanizedInputKey(memo, key, state.decidePending);
        case DirectIME:
            return DirectInputKey(memo, key, state.layout);
        default:  // nonIME, and any value that is not a mode
            return key;
    }
}

char RouteFindBoxKey(TextControl& box, char key, int inputMode, DirectLayout layout,
                     FindBoxKeyState& state) {
    if (state.accentPending) {
        // Unlike the main surface, the box keeps its selection and types after it.
        CollapseToEnd(box);
        ReplaceAndMoveOn(box, std::u16string_view(kAccentText, 1));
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
