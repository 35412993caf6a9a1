#!/usr/bin/env bash
# Starts the real editor on a 200 MB file named on its command line: the main window is on
# screen while the file is still being read, with the progress in its status bar; Escape stops
# the reading and leaves the untitled, empty text.  Then Ctrl+O opens the same file to its end,
# and Ctrl+End puts the caret on its last line, which the status bar's panel tells (read from
# the window's accessibility tree).
# Usage: big_file_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
with_a11y_bus "$@"

new_work_dir
file="$work/big.txt"
lines=5000000
# 41 bytes a line: Thai and digits, each line ending in LF; the file ends with a break, so the
# text has one empty line more.
head -n "$lines" < <(yes 'สวัสดีครับ 0123456789') >"$file"

start_editor "$1" "$file"

keys() { xdotool key --delay 80 "$@"; }
title() { xdotool getwindowname "$main"; }
title_starts() { [[ "$(title)" == "$1 - Quenra Thai Editor Ver 1.0"* ]]; }

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "the main window did not appear while the file was read"
[[ "$(title)" == "untitled - Quenra Thai Editor Ver 1.0"* ]] || fail "the title is '$(title)' before the file was read"
echo "PASS: the main window is on screen while the file is read"
# The progress comes after half a second; Escape then stops the reading.
a11y progress "$app_pid" shown || fail "no progress in the status bar while the file was read"
focus "$main"
keys Escape
# Once the reading has stopped, keys reach the text again: a key typed and copied out is all
# the text there is, and undo takes it back to the untitled text as it was.
a11y progress "$app_pid" gone || fail "Escape left the progress in the status bar"
keys alt+n x
copied=$(copied_hex "$main")
[ "$copied" = "78" ] || fail "after Escape the text is not the empty one: '${copied:0:80}'"
keys ctrl+z
eventually title_starts "untitled" || fail "after Escape the title is '$(title)'"
echo "PASS: Escape stopped the reading and left the untitled, empty text"

keys ctrl+o
dialog=$(wait_for_window "^Open a Text file$") || fail "Ctrl+O showed no open dialog"
focus "$dialog"
xdotool type --delay 20 "$file"
keys Return
# Reading the whole file takes long on a slow machine: a wait of its own.
e2e_wait_seconds=300 eventually title_starts "big.txt" ||
  fail "the file did not open: the title is '$(title)'"
wait_for_no_window "^Open a Text file$" || fail "the open dialog stayed up"
focus "$main"
keys ctrl+End
a11y status "$app_pid" "Line:$((lines + 1))  Col:1" 30 || fail "Ctrl+End did not reach the last line"
echo "PASS: opened to its end, $((lines + 1)) lines"
