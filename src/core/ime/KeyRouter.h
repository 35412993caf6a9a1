// The main window's key state and the routing of each key of its editing surface by it.
#pragma once

#include "editing/TextControl.h"
#include "ime/InputMode.h"
#include "ime/KeyOutcome.h"
#include "ime/SequenceCheck.h"

namespace quenra {

// What a router starts from (start-up, settings, tests).
struct KeyRouterState {
    InputModeKind inputMode = RomaIME;
    DirectLayout layout = JapaneseLayout;  // the keyboard direct input reads
    bool accentPending = false;            // the next key types U+0301
    bool decidePending = false;            // a space has fixed the character before the caret
};

// The one owner of the input mode, the keyboard layout, the sequence check's level, the
// romanized decide flag and the one-shot accent of the main editing surface.  The find window
// types by the mode, layout and level kept here but keeps flags of its own (FindBoxKeyState).
// The window's menus show what is kept here.
class KeyRouter {
  public:
    KeyRouter() = default;
    explicit KeyRouter(const KeyRouterState& state) : state_(state) {}

    InputModeKind InputMode() const { return state_.inputMode; }
    void SetInputMode(InputModeKind mode) { state_.inputMode = mode; }
    DirectLayout Layout() const { return state_.layout; }
    void SetLayout(DirectLayout layout) { state_.layout = layout; }
    bool AccentPending() const { return state_.accentPending; }
    void ArmAccent() { state_.accentPending = true; }
    bool DecidePending() const { return state_.decidePending; }

    // The input sequence check of every Thai character typed through here.
    SequenceCheckLevel SequenceCheck() const { return check_; }
    void SetSequenceCheck(SequenceCheckLevel level) { check_ = level; }

    // One key press of the main surface: types the armed accent, else hands the key to the
    // composer or direct input by the mode.
    KeyOutcome RouteKey(TextControl& control, char key);

  private:
    KeyRouterState state_;
    SequenceCheckLevel check_ = SequenceCheckLevel::Off;
};

}  // namespace quenra
