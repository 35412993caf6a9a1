// Test support for the input methods: a TextModel set up in one call, and a stand-in for what a
// text control does with the key an input method hands back, so that a key string can be
// replayed and the resulting text compared.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editing/TextModel.h"
#include "ime/InputMode.h"

namespace quenra::testing {

inline void Load(TextModel& model, std::u16string_view text, Position selStart = -1,
                 Position selLength = 0) {
    model.SetText(text);
    model.SetSelStart(selStart < 0 ? model.TextLength() : selStart);
    model.SetSelLength(selLength);
}

// What the platform control does with a key that reaches it: printable characters replace the
// selection, Backspace deletes the selection or the unit before the caret, Enter breaks the line.
inline void ControlProcesses(TextModel& model, char key) {
    if (key == kKeyBackspace) {
        if (model.SelLength() == 0) {
            const Position caret = model.SelStart();
            if (caret == 0) return;
            model.SetSelStart(caret - 1);
            model.SetSelLength(1);
            if (model.SelLength() == 0) {
                // Joining two lines cannot be expressed through the selection; no test needs it.
                ADD_FAILURE() << "replay cannot delete a line break at " << caret;
                model.SetSelStart(caret);
                return;
            }
        }
        model.SetSelText(u"");
    } else if (key == kKeyEnter) {
        model.InsertAtCaret(u"\n");
    } else if (key >= 0x20 && key < 0x7F) {
        const char16_t ch = char16_t(key);
        model.InsertAtCaret(std::u16string_view(&ch, 1));
    }
}

// Types each key of `keys` through `handler(model, key)`, letting the control process what it
// returns.
template <class Handler>
void Replay(TextModel& model, std::string_view keys, Handler handler) {
    for (const char key : keys) ControlProcesses(model, handler(model, key));
}

}  // namespace quenra::testing
