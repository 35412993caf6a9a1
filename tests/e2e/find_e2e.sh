#!/usr/bin/env bash
# Drives the find window of the real editor on an X server with the keyboard alone: two searches
# by Enter that step to the second match, Escape, then a Replace All of a romanized Thai text run
# by Enter in the replacement box, each checked through the system clipboard.
# Usage: find_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

start_editor "$1"

keys() { xdotool key --delay 80 "$@"; }
typed() { xdotool type --delay 60 "$1"; }
find_title="^find \(search\) or replace$"

# Opens "find / replace" from the menu bar: Alt+E opens "edit", F is the item's access key.  The
# window takes the keyboard as it opens.
open_find_window() {
  keys alt+e
  keys f
  wait_for_focused_window "$find_title" >/dev/null
}

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"

# 1. Search: Enter in the search box selects the first match and keeps the keyboard, so a second
# Enter selects the second; Escape closes the window and hands the keyboard back to the text.
keys alt+n
typed "abc xyz abc xyz end"
keys ctrl+Home
open_find_window
typed "xyz"
keys Return
keys Return
keys Escape
wait_for_no_window "$find_title" || fail "Escape did not close the find window"
echo "PASS: Escape closed the find window"
got=$(copied_selection_hex "$main")
want="78797a"  # "xyz", selected
[ "$got" = "$want" ] || fail "after two Enters the selection holds '$got', expected '$want'"
# The selection runs from the second match: extended to the line's end it reads "xyz end".
keys shift+End
got=$(copied_selection_hex "$main")
want="78797a20656e64"
[ "$got" = "$want" ] || fail "the selection after two Enters reaches '$got', expected '$want'"
echo "PASS: two Enters in the search box selected the second match ($got)"

# 2. Replace All of a romanized Thai text: KHO KHWAI + MAI HAN-AKAT by DO DEK.
keys ctrl+End Return alt+t
typed "kaa d kaa"
open_find_window
# Tab order: search box, action button (the replacement box is still disabled), mode box.
keys Tab Tab Down Down
keys Tab ctrl+a Delete
typed "kaa"
# The replacement box is next in the tab order now; Enter there runs the chosen action.
keys Tab
typed "d"
keys Return
keys Escape
wait_for_no_window "$find_title" || fail "Escape did not close the find window"
got=$(copied_hex "$main")
# "abc xyz abc xyz end" LF, then DO DEK three times in UTF-8
want="6162632078797a206162632078797a20656e640ae0b894e0b894e0b894"
[ "$got" = "$want" ] || fail "after Replace All the clipboard holds '$got', expected '$want'"
echo "PASS: Replace All of a romanized search text by Enter in the replacement box ($got)"
