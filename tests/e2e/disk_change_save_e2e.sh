#!/usr/bin/env bash
# Starts the real editor on a file, types into it, and appends a line to the file from the shell
# as another program would.  Ctrl+S must then ask before writing over that change, and Escape and
# Enter on the question (Cancel is its default) must leave the appended line in the file, with the
# editor running and the typed text still in it.
# Usage: disk_change_save_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

new_work_dir
file="$work/notes.txt"
printf 'one\n' >"$file"
start_editor "$1" "$file"

main=$(wait_for_window "^notes\.txt - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"
# Romanized input is the start-up mode: k types KHO KHWAI, the space decides it.  The title's
# modified mark shows the text was edited.
xdotool type --delay 60 "k "
wait_for_window "^notes\.txt\* - Quenra" >/dev/null || fail "the typing did not mark the text modified"

printf 'two\n' >>"$file"
want=$(printf 'one\ntwo\n' | od -An -tx1 | tr -d ' \n')

for key in Escape Return; do
  focus "$main"
  xdotool key ctrl+s
  question=$(wait_for_window "^confirm$") || fail "Ctrl+S wrote over the change without a question"
  focus "$question"
  xdotool key "$key"
  wait_for_no_window "^confirm$" || fail "$key left the question up"
  file_holds "$file" "$want" || fail "after $key the file holds $(file_hex "$file"), expected $want"
  kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
  echo "PASS: Ctrl+S asked; $key kept the appended line"
done

visible_window "^notes\.txt\* - Quenra" >/dev/null || fail "the text is no longer marked modified"
focus "$main"
got=$(copied_hex "$main")
typed=$(printf '\xe0\xb8\x84one\n' | od -An -tx1 | tr -d ' \n')
[ "$got" = "$typed" ] || fail "the text is now '$got', expected '$typed'"
echo "PASS: the typed text is still in the editor"
