// The kinds of request the find window hands to the search engine, and the engine's read window.
#pragma once

#include "editing/TextControl.h"

namespace quenra {

// A request is kept as a plain integer holding one of these; it keeps its value after a run so
// that the find-next command can repeat it.
enum SearchRequestKind : int {
    NoRequest = 0,
    Search = 1,
    Replace = 2,
    ReplaceAll = 3,
    ReplaceSelectedArea = 4,
};

// Search and Replace read the text after the caret in windows of this many positions, so that a
// large document is never copied whole for a single find.
inline constexpr Position SearchChunk = 70000;

}  // namespace quenra
