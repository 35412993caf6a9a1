#!/usr/bin/env bash
# Drives the find window of the real editor on an X server with the keyboard alone: a search
# started with Enter, then a Replace All of a romanized Thai text, each checked through the
# system clipboard.
# Usage: find_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

start_editor "$1"

keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 60 "$1"; sleep 0.3; }

# Opens "find / replace" from the menu bar: Alt+E opens "edit" on its first item.
open_find_window() {
  keys alt+e
  keys Return
  wait_for_window "^find \(search\) or replace$" >/dev/null || fail "find window did not appear"
  sleep 0.3
}

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.3

# 1. Search: Enter in the search box finds the word and puts the caret in front of it.
keys alt+n
typed "abc xyz abc"
keys ctrl+Home
open_find_window
typed "xyz"
keys Return
# The search hands the keyboard back to the editor with the caret on the match.
keys shift+End ctrl+c
got=$(clipboard_hex)
want="78797a20616263"  # "xyz abc"
[ "$got" = "$want" ] || fail "after the search the clipboard holds '$got', expected '$want'"
echo "PASS: Enter in the search box found the word ($got)"

# 2. Replace All of a romanized Thai text: KHO KHWAI + MAI HAN-AKAT by DO DEK.
keys ctrl+End Return alt+t
typed "kaa d kaa"
open_find_window
# Tab order: search box, action button (the replacement box is still disabled), mode box.
keys Tab Tab Down Down
keys Tab ctrl+a Delete
typed "kaa"
# Enter in a replace mode moves on to the replacement box.
keys Return
typed "d"
keys Tab space
keys ctrl+a ctrl+c
got=$(clipboard_hex)
# "abc xyz abc" LF, then DO DEK three times in UTF-8
want="6162632078797a206162630ae0b894e0b894e0b894"
[ "$got" = "$want" ] || fail "after Replace All the clipboard holds '$got', expected '$want'"
echo "PASS: Replace All of a romanized search text ($got)"
