#!/usr/bin/env bash
# Starts the real editor on a Shift_JIS file named on its command line, types romanized Thai and
# saves with Ctrl+S, which asks about the characters Shift_JIS cannot hold.  Enter and Escape on
# the question leave the file as it was; "Save anyway" writes the Thai as white squares (81 A0),
# and the title keeps its "*" all along, so that closing still asks.
# Usage: save_lossy_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

new_work_dir
file="$work/japanese.txt"
# Hiragana A I, CR LF, U: a file that only Shift_JIS reads this way.
printf '\x82\xa0\x82\xa2\r\n\x82\xa4' >"$file"
original=$(file_hex "$file")
start_editor "$1" "$file"

bytes() { file_hex "$file"; }
title_marked() { xdotool getwindowname "$main" | grep -q '^japanese\.txt\* - '; }

main=$(wait_for_window "^japanese\.txt.* - Quenra Thai Editor Ver 1\.0") ||
  fail "main window did not appear"
focus "$main"

# Romanized input is the start-up mode: k a a types KHO KHWAI and MAI HAN-AKAT at the start.
xdotool type --delay 60 "kaa"
eventually title_marked || fail "typing did not mark the title: $(xdotool getwindowname "$main")"

# ask: Ctrl+S on the main window, then waits for the question and gives it the focus.  The save
# before has finished once the next question is up: the editor takes no keys in between.
# (No window manager gives the focus back to the main window when a question closes.)
ask() {
  local box
  focus "$main"
  xdotool key ctrl+s
  box=$(wait_for_window "^confirm$") || fail "no question before the lossy save"
  focus "$box"
}

ask
xdotool key Return
wait_for_no_window "^confirm$" || fail "Enter did not close the question"
ask
[ "$(bytes)" = "$original" ] || fail "after Enter the file holds $(bytes), expected $original"
title_marked || fail "after Enter the title is $(xdotool getwindowname "$main")"
echo "PASS: Enter wrote nothing and the title keeps its mark"

xdotool key Escape
wait_for_no_window "^confirm$" || fail "Escape did not close the question"
ask
[ "$(bytes)" = "$original" ] || fail "after Escape the file holds $(bytes), expected $original"
title_marked || fail "after Escape the title is $(xdotool getwindowname "$main")"
echo "PASS: Escape wrote nothing"

# Cancel has the focus; the other button is "Save anyway".
xdotool key Tab space
want="81a081a0${original}"
wait_for_file_hex "$file" "$want" || fail "after Save anyway the file holds $(bytes), expected $want"
wait_for_no_window "^confirm$" || fail "Save anyway did not close the question"
title_marked || fail "after Save anyway the title is $(xdotool getwindowname "$main")"
echo "PASS: Save anyway wrote the Thai letters as white squares, and the title keeps its mark"

close_box "$main"
box=$(wait_for_window "^confirm$") || fail "closing did not ask about the unsaved text"
focus "$box"
xdotool key Escape
wait_for_no_window "^confirm$" || fail "Escape did not close the close question"
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
echo "PASS: closing asks, and Escape keeps the editor open"
