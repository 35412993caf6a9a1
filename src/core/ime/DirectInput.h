// Direct input: keys of a Thai Kedmanee keyboard typed on a Japanese or US keyboard.
#pragma once

#include "editing/TextControl.h"
#include "ime/InputMode.h"
#include "ime/KeyOutcome.h"
#include "ime/SequenceCheck.h"

namespace quenra {

// The Thai character a key gives in a layout, or 0 when the key passes through.
char16_t DirectInputChar(char key, DirectLayout layout);

// Handles one key on any text control, its Thai character through the sequence check at `check`.
// A key the check refused is consumed too.  Direct input composes nothing.
KeyOutcome DirectInputKey(TextControl& control, char key, DirectLayout layout,
                          SequenceCheckLevel check = SequenceCheckLevel::Off);

}  // namespace quenra
