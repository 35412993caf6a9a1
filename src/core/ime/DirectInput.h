// Direct input: keys of a Thai Kedmanee keyboard typed on a Japanese or US keyboard.
#pragma once

#include "editing/TextControl.h"
#include "ime/InputMode.h"
#include "ime/ThaiTyping.h"

namespace quenra {

// The Thai character a key gives in a layout, or 0 when the key passes through.
char16_t DirectInputChar(char key, DirectLayout layout);

// Handles one key on any text control; returns the key the control is still to process
// (0 when consumed, a key the sequence check refused included).
char DirectInputKey(TextControl& control, char key, DirectLayout layout,
                    TypingCheck* check = nullptr);

}  // namespace quenra
