#!/usr/bin/env bash
# Starts the real editor on an X server, opens the screen keyboard and the accent pad from the
# menus, clicks keys and a pad cell with the mouse, and reads the text back through the system
# clipboard, as a user would.
# Usage: window_clicks_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

app="$1"
work=$(mktemp -d)
cp "$app" "$work/quenraeditth"
log="$work/app.log"
HOME="$work" "$work/quenraeditth" >"$log" 2>&1 &
app_pid=$!
cleanup() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }

# The first visible window whose title matches, waiting for it to appear.
window() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# A mouse click at a point of a window, in the window's own pixels.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}

main=$(window "^Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.3

# edit > Screen keyboard, by its access keys.
xdotool key --delay 120 alt+e s
keyboard=$(window "^Screen keyboard\(key click\)$") || fail "screen keyboard did not open"
# The picture starts 2 pixels into the window and draws each key 2 pixels right of and below
# its click region: a region point (x, y) is (x + 4, y + 4) in the window.
click "$keyboard" $((171 + 4)) $((108 + 4))   # key D, lower half: KO KAI
click "$keyboard" $((375 + 4)) $((108 + 4))   # key K, lower half: SARA AA
click "$keyboard" $((78 + 4)) $((20 + 4))     # the gap between keys 1 and 2: nothing

# help > Accent PAD.
xdotool windowfocus --sync "$main"
xdotool key --delay 120 alt+l a
pad=$(window "^Accent PAD$") || fail "accent pad did not open"
sleep 0.3
click "$pad" $((4 + 12)) $((4 + 28 + 12))     # row 1, column 0: a with acute

xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key --delay 80 ctrl+a ctrl+c
sleep 0.3

got=$(xclip -o -selection clipboard | od -An -tx1 | tr -d ' \n')
# U+0E01 U+0E32 U+00E1 in UTF-8
want="e0b881e0b8b2c3a1"
[ "$got" = "$want" ] || fail "clipboard holds '$got', expected '$want'"
echo "PASS: screen keyboard and accent pad clicks read back through the clipboard ($got)"
