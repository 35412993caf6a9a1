#!/usr/bin/env bash
# Takes the screenshots shown in the README: starts the editor on a private X server (Xvfb),
# opens its windows from the menus, types "สวัสดี" by clicking the screen keyboard, and
# captures each window with ImageMagick's import into docs/.  The picture accent pad, which the
# editor offers only on Windows 9x, is captured by the widget tests' screenshot hook on the same
# X server.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build/, built when missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-${QUENRA_BUILD_DIR:-$root/build}}"
build=$(cd "$build" 2>/dev/null && pwd || echo "$build")

if [ -z "${QUENRA_SCREENSHOTS_ON_X:-}" ]; then
  "$root/scripts/install-deps.sh"
  if [ ! -x "$build/src/app/quenraeditth" ] || [ ! -x "$build/tests/app/app_tests" ]; then
    QUENRA_BUILD_DIR="$build" "$root/scripts/build.sh" >/dev/null
  fi
  QUENRA_SCREENSHOTS_ON_X=1 exec "$root/tests/e2e/run_with_xvfb.sh" "$0" "$build"
fi

docs="$root/docs"
mkdir -p "$docs"
work_x=$(mktemp -d)
# shellcheck source=SCRIPTDIR/../tests/e2e/e2e_lib.sh
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"
# A window manager draws the title bars, so that the title's file name and modified mark show;
# windows open where the editor puts them.
cat >"$work_x/twmrc" <<'TWM'
UsePPosition "on"
RandomPlacement
NoGrabServer
TitleFont "fixed"
MenuFont "fixed"
IconFont "fixed"
ResizeFont "fixed"
IconManagerFont "fixed"
TWM
twm -f "$work_x/twmrc" >/dev/null 2>&1 &
twm_pid=$!
sleep 1.5  # managing from the start: a window mapped before it runs keeps no frame
start_editor "$build/src/app/quenraeditth"

# The first visible window whose title matches, waiting for it to appear.
window() {
  wait_for_window "$1" && return 0
  echo "window '$1' did not appear" >&2
  cat "$log" >&2
  return 1
}

# The screen's pixels around the frames (title bars included) of the given windows, so that a
# window over another shows as the user sees it: shot FILE WINDOW...
shot() {
  local file=$1 x0=100000 y0=100000 x1=0 y1=0 x y w h
  shift
  sleep 0.4
  for id in "$@"; do
    # The window manager's frame is the window's parent (the root when there is none).
    local parent
    parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}')
    [ "$parent" = "$(xwininfo -root | awk '/Window id:/ {print $4}')" ] || id=$parent
    read -r x y w h < <(xwininfo -id "$id" | awk '
      /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}')
    (( x < x0 )) && x0=$x
    (( y < y0 )) && y0=$y
    (( x + w > x1 )) && x1=$(( x + w ))
    (( y + h > y1 )) && y1=$(( y + h ))
  done
  import -window root -crop "$(( x1 - x0 ))x$(( y1 - y0 ))+$x0+$y0" +repage "$docs/$file"
  echo "wrote docs/$file"
}

main=$(window " - Quenra Thai Editor Ver 1\.0")
xdotool windowfocus --sync "$main"
sleep 0.3

# edit > Screen keyboard (access keys E, S).
xdotool key --delay 120 alt+e s
keyboard=$(window "^Screen keyboard\(key click\)$")
sleep 0.3
# Lower halves of L, the key right of L, Y, L, F and U: SO SUA, WO WAEN, MAI HAN-AKAT, SO SUA,
# DO DEK, SARA II.  The picture starts 2 pixels into the window and draws each key 2 pixels right
# of and below its click region, so a region point (x, y) is (x + 4, y + 4) in the window.
for key in "416 108" "457 108" "284 68" "416 108" "212 108" "325 68"; do
  set -- $key
  click "$keyboard" $(( $1 + 4 )) $(( $2 + 4 )) 0.15
done
shot screen-keyboard.png "$keyboard"

xdotool windowfocus --sync "$main"
sleep 0.2
# The title: "untitled", the modified mark, the caption.
shot main-window.png "$main"

# A match found by the find window: selected, in the middle of the view.
xdotool windowfocus --sync "$main"
xdotool key --delay 120 alt+n
xdotool key --delay 80 ctrl+End Return
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
  xdotool type --delay 20 "line of text"
  xdotool key Return
done
xdotool type --delay 20 "the word to find"
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
  xdotool key Return
  xdotool type --delay 20 "more text"
done
xdotool key --delay 80 ctrl+Home ctrl+f
find=$(window "^find \(search\) or replace$")
xdotool windowfocus --sync "$find" 2>/dev/null || true
xdotool key --delay 80 ctrl+a
xdotool type --delay 40 "word"
xdotool key Return
sleep 0.3
shot found-match.png "$main" "$find"
xdotool key Escape

# help > Accent PAD (access keys L, A), then help > romanized keymap (L, R).
xdotool windowfocus --sync "$main"
xdotool key --delay 120 alt+l a
shot accent-pad.png "$(window "^Accent PAD$")"
xdotool windowfocus --sync "$main"
xdotool key --delay 120 alt+l r
shot romanized-keymap.png "$(window "^Thai romanized input keymap$")"

QT_QPA_PLATFORM=xcb QUENRA_SCREENSHOT_DIR="$docs" "$build/tests/app/app_tests" \
  --gtest_filter='WindowCommandsTest.PicturePad*' >/dev/null
echo "wrote docs/accent-pad-picture.png"
kill "$twm_pid" 2>/dev/null || true
rm -rf "$work_x"
