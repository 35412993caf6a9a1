// The main window's key state and the routing of each key of its editing surface by it.
#pragma once

#include "editing/TextControl.h"
#include "ime/InputMode.h"
#include "ime/ThaiTyping.h"

namespace quenra {

// The flags a router starts from (start-up, settings, tests).
struct KeyRouterState {
    int inputMode = RomaIME;
    bool accentPending = false;  // the next key types U+0301
    bool decidePending = false;  // a space has fixed the character before the caret
};

// The one owner of the input mode, the romanized decide flag and the one-shot accent of the main
// editing surface.  The find window reads the mode from here but keeps flags of its own
// (FindBoxKeyState).  The keyboard layout is not kept: the window's layout item is its owner and
// is passed with each key.
class KeyRouter {
  public:
    KeyRouter() = default;
    explicit KeyRouter(const KeyRouterState& state) : state_(state) {}

    int InputMode() const { return state_.inputMode; }
    void SetInputMode(int mode) { state_.inputMode = mode; }
    bool AccentPending() const { return state_.accentPending; }
    void ArmAccent() { state_.accentPending = true; }
    bool DecidePending() const { return state_.decidePending; }

    // One key press of the main surface: types the armed accent, else hands the key to the
    // composer or direct input by the mode.  Returns the key the control is still to process
    // (kKeyNone when consumed).
    char RouteKey(TextControl& control, char key, DirectLayout layout);

    // The input sequence check of every Thai character typed through here.
    SequenceCheckLevel SequenceCheck() const { return check_.level; }
    void SetSequenceCheck(SequenceCheckLevel level) { check_.level = level; }
    // The last key routed was a Thai character that the check refused; nothing was typed.
    bool LastKeyRefused() const { return check_.refused; }

    // The unit before the caret is a romanized character that the next press of its key would
    // still replace (the composition an input method would underline).  The caret moving away
    // ends it; the owner says so with EndComposing.
    bool Composing() const { return composing_; }
    void EndComposing() { composing_ = false; }

  private:
    KeyRouterState state_;
    TypingCheck check_;
    bool composing_ = false;
};

}  // namespace quenra
