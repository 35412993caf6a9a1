#!/usr/bin/env bash
# Spell checking on the real editor under an X server: a misspelt Thai word typed in direct mode
# is underlined in red on the screen (read off a screenshot), and the first suggestion of the
# context menu replaces it (the text read back through the system clipboard).
# Usage: spelling_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

[ -f /usr/share/hunspell/th_TH.dic ] || fail "no Thai dictionary: scripts/install-deps.sh installs hunspell-th"

# How many pixels of the window are the underline's red, anti-aliased on white (red faded
# towards white keeps green and blue alike; the look-alike underline's orange does not).
red_pixels() {
  import -window "$1" "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -fx "(r>0.7 && g<0.6 && b<0.6 && abs(g-b)<0.15) ? 1 : 0" \
    -format '%[fx:round(mean*w*h)]' info:
}
underlined() { [ "$(red_pixels "$1")" -gt 3 ]; }

new_work_dir
start_editor "$1"
win=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$win"
[ "$(red_pixels "$win")" -eq 0 ] || fail "red on the screen before anything was typed"
# Direct input (Kedmanee): v อ, i ร, j MAI EK, v อ, p ย, p ย: อร่อยย, one ย too many.
xdotool key --delay 80 alt+h
xdotool type --delay 80 "vijvpp"
eventually underlined "$win" || fail "the misspelt word was not underlined in red"
echo "PASS: a misspelt word typed in direct mode is underlined in red"

# A right-click beyond the end of the line, where the wrong span ends; the first item of the
# context menu is the first suggestion.
menus_before=$(xdotool search --onlyvisible --class quenraeditth 2>/dev/null | wc -l)
xdotool mousemove --window "$win" 400 45 click 3
menu_open() { [ "$(xdotool search --onlyvisible --class quenraeditth 2>/dev/null | wc -l)" -gt "$menus_before" ]; }
wait_until "the context menu" menu_open
xdotool key --delay 100 Down Return
menu_closed() { ! menu_open; }
wait_until "the context menu to close" menu_closed
focus "$win"
got=$(copied_hex "$win")
want=$(hex 'อร่อย')
[ "$got" = "$want" ] || fail "after the suggestion the text is '$(xclip -o -selection clipboard)'"
no_red() { [ "$(red_pixels "$win")" -eq 0 ]; }
eventually no_red || fail "the corrected word is still underlined"
echo "PASS: the first suggestion of the context menu corrects the word"
