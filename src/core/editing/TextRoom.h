// Whether the document has room for more text.  Every command that adds text (typing, paste,
// drop, replace, the selection rewrites, recovery) asks before it writes anything, so that no
// edit takes the text past what a document holds or the memory there is.  The window answers:
// it knows the document's length and the memory free, and it tells the user when the answer is
// no (or asks, when the text would take much of the memory left).
#pragma once

#include <cstdint>

#include "files/TextSize.h"

namespace quenra {

// The command adding the text, for what the user is told.
enum class TextAddition {
    Typing,
    Paste,
    Drop,
    Replace,
    Rewrite,  // a selection rewritten in place (the selection-to-HTML commands)
    Recovery,
};

class TextRoom {
  public:
    virtual ~TextRoom() = default;
    // May `added` (as MeasureText gives it) take the place of `replacedUnits` units of the
    // document?  False when not: the user has been told, or said no, and the caller leaves the
    // text as it is.
    virtual bool MayAdd(TextAddition how, const TextSize& added, std::int64_t replacedUnits) = 0;
};

}  // namespace quenra
