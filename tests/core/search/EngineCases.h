// The engine's table of cases, shared by the run on the in-memory model and the run on the main
// window's real widgets: one row per request, guard and caret rule.
#pragma once

#include <optional>
#include <string_view>

#include "RecordingSearchHost.h"
#include "editing/TextControl.h"
#include "search/SearchRequest.h"

namespace quenra::testing {

// A caret the run reported, counted from 1 as the status bar shows it.
constexpr std::optional<CaretLineCol> ShownAt(Position line, Position column) {
    return CaretLineCol{line - 1, column - 1};
}
// The run reported no caret: the status bar keeps what it showed.
inline constexpr std::optional<CaretLineCol> kNotShown = std::nullopt;

// How far a run gets.
enum class Reach {
    Guard,   // stops before locking: only the find window is enabled
    Locked,  // locks and releases, nothing else: wrap, caret and displays untouched
    Worked,  // switches wrap off, works on the text, gives wrap back, shows and focuses the text
};

struct EngineCase {
    const char* name;
    std::u16string_view text;  // written with LF breaks
    Position selStart;
    Position selLength;
    int request;
    std::u16string_view search;
    std::u16string_view replacement;
    std::u16string_view textAfter;  // read form, CR LF breaks
    Position selStartAfter;
    Position selLengthAfter;
    std::optional<CaretLineCol> caretShown;  // what the run reported as the caret's place
    Reach reach;
    bool modified;  // the run edited the text: Memo1's document is modified after it
};

// Every row runs with word wrap on.
inline const EngineCase kEngineCases[] = {
    // Requests that do nothing.
    {"NoRequest does nothing", u"abcabc", 1, 2, NoRequest, u"b", u"x", u"abcabc", 1, 2, kNotShown,
     Reach::Locked, false},
    {"a value that is no request does nothing", u"abcabc", 1, 2, 7, u"b", u"x", u"abcabc", 1, 2,
     kNotShown, Reach::Locked, false},
    {"empty search text, Search", u"abc", 1, 1, Search, u"", u"", u"abc", 1, 1, kNotShown,
     Reach::Locked, false},
    {"empty search text, Replace", u"abc", 1, 1, Replace, u"", u"x", u"abc", 1, 1, kNotShown,
     Reach::Locked, false},
    {"empty search text, Replace All", u"abc", 1, 0, ReplaceAll, u"", u"x", u"abc", 1, 0, kNotShown,
     Reach::Locked, false},
    {"guard: Replace All with equal texts", u"aXa", 1, 0, ReplaceAll, u"a", u"a", u"aXa", 1, 0,
     kNotShown, Reach::Guard, false},
    {"guard: Replace Selected area with equal texts", u"aXa", 0, 3, ReplaceSelectedArea, u"a", u"a",
     u"aXa", 0, 3, kNotShown, Reach::Guard, false},
    {"guard: Replace All with both texts empty", u"aXa", 1, 0, ReplaceAll, u"", u"", u"aXa", 1, 0,
     kNotShown, Reach::Guard, false},

    // Search: a match found is selected.
    {"Search finds the next occurrence", u"xxab\nab", 0, 0, Search, u"ab", u"", u"xxab\r\nab", 2, 2,
     ShownAt(1, 3), Reach::Worked, false},
    {"Search steps over a match under the caret", u"abXab", 0, 0, Search, u"ab", u"", u"abXab", 3,
     2, ShownAt(1, 4), Reach::Worked, false},
    {"Search steps over the last match and stays after it", u"xabx", 1, 0, Search, u"ab", u"",
     u"xabx", 3, 0, kNotShown, Reach::Worked, false},
    {"Search starts at the selection's start", u"ab ab ab", 1, 5, Search, u"ab", u"", u"ab ab ab",
     3, 2, ShownAt(1, 4), Reach::Worked, false},
    {"Search with a selection that starts on a match steps over it", u"ab ab ab", 3, 4, Search,
     u"ab", u"", u"ab ab ab", 6, 2, ShownAt(1, 7), Reach::Worked, false},
    {"Search finds an occurrence on a later line", u"abc\nxbc\n\nxbc", 1, 0, Search, u"xb", u"",
     u"abc\r\nxbc\r\n\r\nxbc", 5, 2, ShownAt(2, 1), Reach::Worked, false},
    {"Search not found: caret back at the selection's start", u"abcdef", 2, 3, Search, u"zz", u"",
     u"abcdef", 2, 0, kNotShown, Reach::Worked, false},
    {"Search never wraps round to the beginning", u"abXab", 3, 0, Search, u"X", u"", u"abXab", 3, 0,
     kNotShown, Reach::Worked, false},
    {"Search in an empty text", u"", 0, 0, Search, u"a", u"", u"", 0, 0, kNotShown, Reach::Worked,
     false},
    {"Search is case-sensitive", u"AB ab", 0, 0, Search, u"ab", u"", u"AB ab", 3, 2, ShownAt(1, 4),
     Reach::Worked, false},
    {"Search for Thai text", u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", 0, 0, Search, u"\u0E14\u0E35",
     u"", u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", 4, 2, ShownAt(1, 5), Reach::Worked, false},

    // Replace.
    {"Replace at the caret replaces the occurrence there", u"xabab", 1, 0, Replace, u"ab", u"Q",
     u"xQab", 2, 0, ShownAt(1, 3), Reach::Worked, true},
    {"Replace starts at the selection's start", u"ab ab ab", 1, 5, Replace, u"ab", u"Z", u"ab Z ab",
     4, 0, ShownAt(1, 5), Reach::Worked, true},
    {"Replace never finds an occurrence begun before the caret", u"abx", 1, 0, Replace, u"ab", u"Q",
     u"abx", 1, 0, kNotShown, Reach::Worked, false},
    {"Replace on a later line, caret after the replacement", u"ab\ncab", 1, 0, Replace, u"ab",
     u"Zz", u"ab\r\ncZz", 7, 0, ShownAt(2, 4), Reach::Worked, true},
    {"Replace by nothing deletes", u"a--b\nc", 0, 0, Replace, u"--", u"", u"ab\r\nc", 1, 0,
     ShownAt(1, 2), Reach::Worked, true},
    {"Replace a by aa replaces once", u"xa", 0, 0, Replace, u"a", u"aa", u"xaa", 3, 0,
     ShownAt(1, 4), Reach::Worked, true},

    // Replace All.
    {"Replace All a by aa doubles each a once", u"aXa", 1, 0, ReplaceAll, u"a", u"aa", u"aaXaa", 0,
     0, kNotShown, Reach::Worked, true},
    {"Replace All without an occurrence leaves the text wholly selected", u"ab\ncd", 1, 0,
     ReplaceAll, u"x", u"y", u"ab\r\ncd", 0, 6, kNotShown, Reach::Worked, false},
    {"Replace All keeps CR LF lines, caret anywhere", u"ab\ncd\nab", 9, 0, ReplaceAll, u"ab", u"Z",
     u"Z\r\ncd\r\nZ", 0, 0, kNotShown, Reach::Worked, true},
    {"Replace All keeps empty lines", u"ab\n\n\nab\n", 0, 0, ReplaceAll, u"b", u"",
     u"a\r\n\r\n\r\na", 0, 0, kNotShown, Reach::Worked, true},
    {"Replace All does not overlap", u"aaaa", 0, 0, ReplaceAll, u"aa", u"b", u"bb", 0, 0, kNotShown,
     Reach::Worked, true},
    {"Replace All of Thai text", u"\u0E01\u0E02\u0E01", 0, 0, ReplaceAll, u"\u0E01",
     u"\u0E04\u0E04", u"\u0E04\u0E04\u0E02\u0E04\u0E04", 0, 0, kNotShown, Reach::Worked, true},

    // Replace Selected area.
    {"Replace Selected area ab by c", u"xabab", 1, 4, ReplaceSelectedArea, u"ab", u"c", u"xcc", 1,
     2, kNotShown, Reach::Worked, true},
    {"Replace Selected area across a line break, outside untouched", u"abXab\nab", 2, 6,
     ReplaceSelectedArea, u"ab", u"c", u"abXc\r\nab", 2, 5, kNotShown, Reach::Worked, true},
    {"Replace Selected area with nothing selected", u"abab", 1, 0, ReplaceSelectedArea, u"ab", u"c",
     u"abab", 1, 0, kNotShown, Reach::Worked, false},
    {"Replace Selected area without an occurrence", u"abab", 0, 3, ReplaceSelectedArea, u"x", u"y",
     u"abab", 0, 3, kNotShown, Reach::Worked, false},
};

}  // namespace quenra::testing
