#!/usr/bin/env bash
# Go to line and zoom on the real editor: a 500-line Thai file named on the command line shows
# "Line:1  Col:1" from the start; Ctrl+G, 300 and Enter put the caret on line 300; Ctrl with the
# wheel makes the text larger and Ctrl+0 gives it its own size again.  The status bar is read
# from the window's accessibility tree: its Line/Col panel and the note that tells the size.
# Usage: go_to_line_zoom_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
with_a11y_bus "$@"

new_work_dir
file="$work/lines.txt"
for i in $(seq 1 500); do printf 'บรรทัดที่ %d ภาษาไทย\r\n' "$i"; done >"$file"

start_editor "$1" "$file"

keys() { xdotool key --delay 80 "$@"; }
title() { xdotool getwindowname "$main"; }
title_starts() { [[ "$(title)" == "$1 - Quenra Thai Editor Ver 1.0"* ]]; }

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "the main window did not appear"
eventually title_starts "lines.txt" || fail "the file did not open: the title is '$(title)'"
a11y status "$app_pid" "Line:1  Col:1" || fail "the status bar does not show the caret at the start"
a11y status "$app_pid" "CR LF" || fail "the status bar does not name the file's line ends"
echo "PASS: the file opened with the caret at Line:1  Col:1 and its line ends CR LF"

focus "$main"
keys ctrl+g
dialog=$(wait_for_focused_window "^go to line$") || fail "Ctrl+G showed no question"
keys ctrl+a
xdotool type --delay 40 "300"
keys Return
wait_for_no_window "^go to line$" || fail "the go-to-line question stayed up"
a11y status "$app_pid" "Line:300  Col:1" 30 || fail "Ctrl+G 300 did not put the caret on line 300"
echo "PASS: Ctrl+G to line 300"

# The wheel over the text with Ctrl held: one step larger; the note tells the size in pixels.
focus "$main"
xdotool mousemove --window "$main" 200 200
xdotool keydown ctrl click 4 keyup ctrl
a11y status "$app_pid" "zoom: 110% (23 px)" 30 || fail "Ctrl+wheel did not make the text larger"
keys ctrl+0
a11y status "$app_pid" "zoom: 100% (21 px)" 30 || fail "Ctrl+0 did not give the text its own size"
echo "PASS: Ctrl+wheel made the text larger and Ctrl+0 gave it back its size"
