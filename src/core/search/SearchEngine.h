// The find-and-replace engine: one request run to completion over a text control.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editing/TextControl.h"
#include "search/SearchHost.h"
#include "search/SearchMatch.h"
#include "search/SearchRequest.h"

namespace quenra {

// What a run came to, for the window to tell the user.
enum class SearchOutcome {
    NotRun,     // no request, an empty search text, or a whole-text replace of a text by itself
    Found,      // Search selected a match; Replace, Replace All or Replace Selected area replaced
    NotFound,   // the run looked and found no occurrence
    Cancelled,  // the user stopped a Replace All before it changed the text
    Refused,    // the host's room refused the replacement's text: nothing was replaced
    BadPattern, // the regular expression does not compile: SearchReport::error says why
};

// What the window tells the user besides the outcome.
struct SearchReport {
    // Nothing was found before the end (or the top): the match came from the other end.
    bool wrapped = false;
    // Occurrences replaced by Replace All or Replace Selected area.
    std::size_t replaced = 0;
    // The match found is `index` (from 1) of `total` in the text, when the text is small enough
    // for every match to be counted in passing.
    std::optional<std::size_t> index;
    std::optional<std::size_t> total;
    std::u16string error;
};

// Texts up to this many positions have their matches counted after a find.
inline constexpr Position kCountedTextLength = 2 * 1024 * 1024;

// Where Search and Replace begin.  AtTop is the wrap-around after the user has been told that
// nothing more was found: the top of the text, with no match stepped over.
enum class SearchStart { AtSelection, AtTop };

// Carries out `request` (a SearchRequestKind; any other value does nothing) on `control` with the
// search text and replacement.  Search and Replace start at the selection's start (or the top) and
// run forward to the end of the text; Search leaves the match it found selected.  ReplaceAll works
// on the whole text and ReplaceSelectedArea on the selection.  Replace All tells the host's
// progress how far it has come: it may be stopped while it reads the text and works out the new
// one, which leaves everything as it was; writing the new text back (one undo step) goes on to
// the end, since stopping half-way would cost as much again to put the old text back.  Every
// replacement asks the host's room first, with the whole new text for Replace All (the old one
// stays in the undo history beside it).  Word wrap is
// as it was when the run ends.  Every way out, a thrown exception included, leaves the host no
// longer busy, the text shown and wrap restored.
SearchOutcome RunSearch(TextControl& control, SearchHost& host, int request,
                        std::u16string_view searchText, std::u16string_view replacement,
                        SearchStart start = SearchStart::AtSelection);
// The same with the search's options (the defaults above are the exact, forward search that does
// not wrap) and what the window tells the user.  Going backward, Search selects the last match
// that ends at or before the selection's start; Replace always goes forward.  A line break in the
// search text matches a line break of the text.
SearchOutcome RunSearch(TextControl& control, SearchHost& host, int request,
                        std::u16string_view searchText, std::u16string_view replacement,
                        SearchStart start, const SearchOptions& options,
                        SearchReport* report = nullptr);

// How much text either side of the part a window searches it reads as well: the word boundaries
// and the folds of the marks around a match come from the text on both sides of it, so that a
// match is the same whether it is found from near or far.
inline constexpr Position kSearchContext = 1024;

// The next match at or after `from` (going forward) or the last that ends at or before `from`
// (backward), read through the selection in windows of `window` positions with `context`
// positions around them; the selection is left undefined.  Open for tests, which give small
// windows to reach the seams.
std::optional<TextMatch> FindInWindows(TextControl& control, const Matcher& matcher, Position from,
                                       bool backward, Position window = SearchChunk,
                                       Position context = kSearchContext);

// "FindNext/Replace": repeats `request` unless the search text is empty (NotRun, the host left
// untouched).
SearchOutcome RunFindNext(TextControl& control, SearchHost& host, int request,
                          std::u16string_view searchText, std::u16string_view replacement,
                          SearchStart start = SearchStart::AtSelection,
                          const SearchOptions& options = {}, SearchReport* report = nullptr);

}  // namespace quenra
