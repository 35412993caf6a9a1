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
original=$(od -An -tx1 "$file" | tr -d ' \n')
start_editor "$1" "$file"

bytes() { od -An -tx1 "$file" | tr -d ' \n'; }
# until_true COMMAND...: polls COMMAND until it succeeds, for up to 10 seconds.
until_true() {
  for _ in $(seq 1 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
title_marked() { xdotool getwindowname "$main" | grep -q '^japanese\.txt\* - '; }
focused_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
question_gone() { ! xdotool search --onlyvisible --name "^confirm$" >/dev/null 2>&1; }

main=$(wait_for_window "^japanese\.txt.* - Quenra Thai Editor Ver 1\.0") ||
  fail "main window did not appear"
xdotool windowfocus --sync "$main"
until_true focused_on "$main" || fail "the main window did not take the focus"

# Romanized input is the start-up mode: k a a types KHO KHWAI and MAI HAN-AKAT at the start.
xdotool type --delay 60 "kaa"
until_true title_marked || fail "typing did not mark the title: $(xdotool getwindowname "$main")"

# ask: Ctrl+S on the main window, then waits for the question and gives it the focus.  The save
# before has finished once the next question is up: the editor takes no keys in between.
# (No window manager gives the focus back to the main window when a question closes.)
ask() {
  local box
  xdotool windowfocus --sync "$main"
  until_true focused_on "$main" || fail "the main window did not take the focus back"
  xdotool key ctrl+s
  box=$(wait_for_window "^confirm$") || fail "no question before the lossy save"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  until_true focused_on "$box" || fail "the question did not take the focus"
}

ask
xdotool key Return
until_true question_gone || fail "Enter did not close the question"
ask
[ "$(bytes)" = "$original" ] || fail "after Enter the file holds $(bytes), expected $original"
title_marked || fail "after Enter the title is $(xdotool getwindowname "$main")"
echo "PASS: Enter wrote nothing and the title keeps its mark"

xdotool key Escape
until_true question_gone || fail "Escape did not close the question"
ask
[ "$(bytes)" = "$original" ] || fail "after Escape the file holds $(bytes), expected $original"
title_marked || fail "after Escape the title is $(xdotool getwindowname "$main")"
echo "PASS: Escape wrote nothing"

# Cancel has the focus; the other button is "Save anyway".
xdotool key Tab space
want="81a081a0${original}"
until_true test "$(bytes)" = "$want" || fail "after Save anyway the file holds $(bytes), expected $want"
until_true question_gone || fail "Save anyway did not close the question"
title_marked || fail "after Save anyway the title is $(xdotool getwindowname "$main")"
echo "PASS: Save anyway wrote the Thai letters as white squares, and the title keeps its mark"

close_box "$main"
box=$(wait_for_window "^confirm$") || fail "closing did not ask about the unsaved text"
xdotool windowfocus --sync "$box" 2>/dev/null || true
until_true focused_on "$box" || fail "the close question did not take the focus"
xdotool key Escape
until_true question_gone || fail "Escape did not close the close question"
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
echo "PASS: closing asks, and Escape keeps the editor open"
