#!/usr/bin/env bash
# Starts the real editor on an X server, opens the screen keyboard and the accent pad from the
# menus, clicks keys and a pad cell with the mouse, and reads the text back through the system
# clipboard, as a user would.
# Usage: window_clicks_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

start_editor "$1"

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"

# edit > Screen keyboard, by its access keys.
xdotool key --delay 120 alt+e s
keyboard=$(wait_for_window "^Screen keyboard\(key click\)$") || fail "screen keyboard did not open"
# The picture starts 2 pixels into the window and draws each key 2 pixels right of and below
# its click region: a region point (x, y) is (x + 4, y + 4) in the window.
click "$keyboard" $((171 + 4)) $((108 + 4))   # key D, lower half: KO KAI
click "$keyboard" $((375 + 4)) $((108 + 4))   # key K, lower half: SARA AA
click "$keyboard" $((78 + 4)) $((20 + 4))     # the gap between keys 1 and 2: nothing

# help > Accent PAD.
focus "$main"
xdotool key --delay 120 alt+l a
pad=$(wait_for_window "^Accent PAD$") || fail "accent pad did not open"
click "$pad" $((4 + 12)) $((4 + 28 + 12))     # row 1, column 0: a with acute

focus "$main"
got=$(copied_hex "$main")
# U+0E01 U+0E32 U+00E1 in UTF-8
want="e0b881e0b8b2c3a1"
[ "$got" = "$want" ] || fail "clipboard holds '$got', expected '$want'"
echo "PASS: screen keyboard and accent pad clicks read back through the clipboard ($got)"
