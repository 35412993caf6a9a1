#!/usr/bin/env bash
# The find window's additions on the real editor, with the keyboard: the search text typed as
# น้ำ finds the look-alike น้ํา of a file; Shift+F3 walks back through three matches; Ctrl+H opens
# the window on its replacement box, which takes what is typed; Replace All says how many it
# replaced; and the window is the main window's tool window, still above it after a click into
# the text.  Selections are read back through the clipboard, the find window's note through the
# accessibility tree.
# Usage: find_options_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
with_a11y_bus "$@"

new_work_dir
file="$work/thai.txt"
printf 'x \xe0\xb8\x99\xe0\xb9\x89\xe0\xb9\x8d\xe0\xb8\xb2 y\n' >"$file"  # "x " NO NU, MAI THO, NIKHAHIT, SARA AA " y"
start_editor "$1" "$file"

keys() { xdotool key --delay 80 "$@"; }
typed() { xdotool type --delay 60 "$1"; }
find_title="^find \(search\) or replace$"
main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"

# Opens "find / replace" from the menu bar by its access keys (Alt+E, F).
open_find_window() {
  keys alt+e
  keys f
  wait_for_focused_window "$find_title"
}

# 1. The look-alike form: NO NU, MAI THO, SARA AM in the search box finds the text's NIKHAHIT and
# SARA AA, and selects exactly those four characters.
keys alt+n
find=$(open_find_window)
set_clipboard "$(printf '\xe0\xb8\x99\xe0\xb9\x89\xe0\xb8\xb3')"
keys ctrl+a ctrl+v Return
keys Escape
wait_for_no_window "$find_title" || fail "Escape did not close the find window"
got=$(copied_selection_hex "$main")
want="e0b899e0b989e0b98de0b8b2"
[ "$got" = "$want" ] || fail "the look-alike search selected '$got', expected '$want'"
echo "PASS: the search for the SARA AM form selected the NIKHAHIT + SARA AA form ($got)"

# 2. Shift+F3 from the end walks back through three matches; each is extended to the line's end
# to tell them apart.
keys ctrl+End
typed "ab1 ab2 ab3"
find=$(open_find_window)
keys ctrl+a
typed "ab"
keys shift+F3
keys Escape
wait_for_no_window "$find_title" || fail "Escape did not close the find window"
focus "$main"
for want in "ab3" "ab2 ab3" "ab1 ab2 ab3"; do
  keys shift+End
  got=$(copied_selection_hex "$main")
  wanthex=$(printf '%s' "$want" | od -An -tx1 | tr -d ' \n')
  [ "$got" = "$wanthex" ] || fail "walking back, the selection reads '$got', expected '$want'"
  keys shift+F3
done
echo "PASS: Shift+F3 walked back through three matches"

# 3. Ctrl+H: the window opens on its replacement box in a replace mode; what is typed goes
# there, and Enter replaces the first match after the caret.
keys ctrl+Home
keys ctrl+h
find=$(wait_for_focused_window "$find_title")
typed "zz"
keys Return
# 4. Replace All from the keyboard: the mode box is two Tabs on, Replace All one Down; Tab twice
# more is the replacement box again, where Enter runs it; the window says how many it replaced.
keys Tab Tab Down Tab Tab Return
check_replaced() { a11y label "$app_pid" "2 replaced" 10; }
wait_until "the find window to say \"2 replaced\"" check_replaced
echo "PASS: Replace All said \"2 replaced\""

# 5. The find window is the main window's tool window (the window manager keeps such a window
# above the one it is transient for), and a click into the text leaves it above.
transient=$(xprop -id "$find" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ "$((transient))" = "$((main))" ] || fail "the find window is transient for '$transient', not the main window $main"
xprop -id "$find" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY ||
  fail "the find window is no tool window: $(xprop -id "$find" _NET_WM_WINDOW_TYPE)"
# Xvfb runs no window manager, which would give the clicked window the keyboard: that is done
# here.  Then F3 in the text, whose search brings the main window forward.
click "$main" 200 200
focus "$main"
keys F3
# xwininfo lists the root's children from the top of the stack down.
above() {
  local id seen_find=""
  for id in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tr -d ' '); do
    [ "$((id))" = "$((find))" ] && seen_find=1
    [ "$((id))" = "$((main))" ] && { [ -n "$seen_find" ]; return; }
  done
  return 1
}
above || fail "after a click into the text the find window is no longer above the main window"
echo "PASS: the find window stays above the main window after a click into the text and F3"

got=$(copied_hex "$main")
# "x " NO NU MAI THO NIKHAHIT SARA AA " y" LF "zz1 zz2 zz3"
want="7820e0b899e0b989e0b98de0b8b220790a7a7a31207a7a32207a7a33"
[ "$got" = "$want" ] || fail "after Replace and Replace All the text is '$got', expected '$want'"
echo "PASS: Ctrl+H typed the replacement into the replacement box ($got)"
