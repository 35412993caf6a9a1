#!/usr/bin/env bash
# The screen keyboard on a real X server: it opens beside the editor rather than over its text,
# a click on it leaves the keyboard focus in the text (keys typed right after the click go on
# into the document, in order), and its clicks go to the document whenever the text was the last
# place typed in, or the find window has been closed, even if its search box had the focus.
# Usage: helper_windows_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

start_editor "$1"

keys() { xdotool key --delay 80 "$@"; }
typed() { xdotool type --delay 60 "$1"; }
find_title="^find \(search\) or replace$"
# A click on the keyboard at a point of a key's click region: the picture starts 2 pixels into
# the window and draws each key 2 pixels right of and below its region.
key_click() { click "$keyboard" $(($1 + 4)) $(($2 + 4)); }
ko_kai() { key_click 171 108; }   # key D, lower half
sara_aa() { key_click 375 108; }  # key K, lower half

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"
keys alt+n

# edit > Screen keyboard.
keys alt+e s
keyboard=$(wait_for_window "^Screen keyboard\(key click\)$") || fail "screen keyboard did not open"

# Beside the editor, not over it.
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/MAIN_/')"
eval "$(xdotool getwindowgeometry --shell "$keyboard" | sed 's/^/KEYB_/')"
if [ $((KEYB_X)) -lt $((MAIN_X + MAIN_WIDTH)) ] && [ $((MAIN_X)) -lt $((KEYB_X + KEYB_WIDTH)) ] &&
  [ $((KEYB_Y)) -lt $((MAIN_Y + MAIN_HEIGHT)) ] && [ $((MAIN_Y)) -lt $((KEYB_Y + KEYB_HEIGHT)) ]; then
  fail "the keyboard (${KEYB_WIDTH}x${KEYB_HEIGHT}+${KEYB_X}+${KEYB_Y}) covers the editor" \
    "(${MAIN_WIDTH}x${MAIN_HEIGHT}+${MAIN_X}+${MAIN_Y})"
fi
echo "PASS: the keyboard opened beside the editor"

# 1. Clicks and typed keys, mixed: the keyboard focus never leaves the text.
ko_kai
typed "ab"
sara_aa
typed "c"

# 2. The find window open behind the editor, the text clicked last: clicks go to the document.
keys alt+e f
find=$(wait_for_focused_window "$find_title")
typed "zz"
# A click into the text where the find window does not cover it, below the text's only line, so
# that the caret goes to its end.
eval "$(xdotool getwindowgeometry --shell "$find" | sed 's/^/FIND_/')"
spot=""
for p in "100 430" "20 430" "390 430" "20 150" "390 150"; do
  read -r px py <<<"$p"
  sx=$((MAIN_X + px)) sy=$((MAIN_Y + py))
  if [ "$sx" -lt "$FIND_X" ] || [ "$sx" -ge $((FIND_X + FIND_WIDTH)) ] ||
    [ "$sy" -lt "$FIND_Y" ] || [ "$sy" -ge $((FIND_Y + FIND_HEIGHT)) ]; then
    spot="$p"
    break
  fi
done
[ -n "$spot" ] || fail "the find window covers the whole text"
# shellcheck disable=SC2086
click "$main" $spot
# The click activates the main window; once it has the keyboard, the click has been taken.
wait_until "the keyboard focus on the main window after the click into the text" has_focus "$main"
ko_kai

# 3. The search box typed in last, then the find window closed: still the document.
focus "$find"
typed "y"
close_box "$find"
wait_for_no_window "$find_title" || fail "the find window did not close"
sara_aa

focus "$main"
got=$(copied_hex "$main")
# KO KAI "ab" SARA AA "c" KO KAI SARA AA, in UTF-8
want="e0b881""6162""e0b8b2""63""e0b881""e0b8b2"
[ "$got" = "$want" ] || fail "clipboard holds '$got', expected '$want'"
echo "PASS: clicks and typed keys reached the document in order ($got)"
