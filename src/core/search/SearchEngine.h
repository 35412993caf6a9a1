// The find-and-replace engine: one request run to completion over a text control.
#pragma once

#include <string_view>

#include "editing/TextControl.h"
#include "search/SearchHost.h"
#include "search/SearchRequest.h"

namespace quenra {

// Carries out `request` (a SearchRequestKind; any other value does nothing) on `control` with the
// search text and replacement.  Search and Replace start at the selection's start and run forward
// to the end of the text; ReplaceAll works on the whole text and ReplaceSelectedArea on the
// selection.  Every way out, a thrown exception included, leaves the host no longer busy and the
// text shown.
void RunSearch(TextControl& control, SearchHost& host, int request, std::u16string_view searchText,
               std::u16string_view replacement);

// "FindNext/Replace": repeats `request` unless the search text is empty.  Returns whether the
// engine ran.
bool RunFindNext(TextControl& control, SearchHost& host, int request,
                 std::u16string_view searchText, std::u16string_view replacement);

}  // namespace quenra
