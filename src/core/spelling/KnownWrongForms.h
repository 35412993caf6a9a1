// Thai words that are commonly written wrong in a way a word list cannot see: the wrong form
// splits into listed words (กระ|เพรา for กะเพรา), or the list itself holds it.
#pragma once

#include <span>
#include <string_view>

namespace quenra {

struct WrongForm {
    std::u16string_view wrong;
    std::u16string_view right;
};

// The forms, in no particular order.
std::span<const WrongForm> KnownWrongForms();

}  // namespace quenra
