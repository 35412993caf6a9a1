// The find-and-replace engine: one request run to completion over the main editing surface.
#pragma once

#include <string_view>

#include "editing/TextControl.h"
#include "search/SearchHost.h"
#include "search/SearchRequest.h"

namespace quenra {

// Carries out `request` (a SearchRequestKind; any other value does nothing) on `memo` with the
// find window's search text and replacement.  Search and Replace start at the selection's start
// and run forward to the end of the text; ReplaceAll works on the whole text and
// ReplaceSelectedArea on the selection.  Every way out, a thrown exception included, leaves the
// find window, the memo, the file menu and both find commands enabled and the memo visible.
void RunSearch(TextControl& memo, SearchHost& host, int request, std::u16string_view searchText,
               std::u16string_view replacement);

// "FindNext/Replace": repeats `request` unless the search text is empty or the find window's
// mode box shows a whole-text mode (item index `modeIndex` of 2 or more).  The request is not
// taken from the mode box.  Returns whether the engine ran.
bool RunFindNext(TextControl& memo, SearchHost& host, int request, int modeIndex,
                 std::u16string_view searchText, std::u16string_view replacement);

}  // namespace quenra
