// What one key press came to, as the input methods and the key routers report it: the key left
// for the control, a character the sequence check refused and why, and the romanized composition
// the key left open.
#pragma once

#include <cstdint>
#include <optional>

#include "editing/TextControl.h"
#include "ime/InputMode.h"

namespace quenra {

// Why a key that stood for a Thai character typed nothing.
enum class Refusal : std::uint8_t {
    None,
    // The character cannot follow the cell before the caret.
    CannotFollow,
    // The key steps a composed character through its ring, and no member after it may stand in
    // its place.
    NoRingMemberFits,
};

struct KeyOutcome {
    // The key the control is still to process; kKeyNone when the key was consumed.
    char keyLeft = kKeyNone;
    // Not None: nothing was typed, and the user is to be told.
    Refusal refusal = Refusal::None;
    // Set while the unit before the caret is a romanized character that the next press of the
    // same key would still replace (the composition an input method underlines): the caret
    // position after the key, where that composition ends.
    std::optional<Position> composingEnd = std::nullopt;

    bool Refused() const { return refusal != Refusal::None; }
    bool operator==(const KeyOutcome&) const = default;
};

}  // namespace quenra
