#!/usr/bin/env bash
# quenraeditth.exe under Wine: the close box on unsaved text asks "confirm"; Cancel (Escape)
# keeps the editor and its text, Don't Save ends it with the file untouched and nothing to
# recover at the next start, Save (Enter, the default) writes the file and ends it.
# Usage: close_question_wine.sh PATH_TO_quenraeditth.exe   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"

new_work_dir
exe=$1
file="$work/note.txt"
printf 'abc' >"$file"
# ask KEYS...: types "k " (KHO KHWAI before the text) into a fresh start of the editor on the
# file, sends the close box's message and answers the question with KEYS.
ask() {
  start_editor "$exe" "$(windows_path "$file")"
  main=$(main_window) || fail "main window did not appear"
  focus "$main"
  xdotool type --delay 60 "k "
  wait_until "the title to show the change" title_marked
  close_until "$main" visible_window "^confirm$"
  question=$(visible_window "^confirm$")
  focus "$question"
  xdotool key --delay 80 "$@"
  wait_for_no_window "^confirm$" || fail "$* left the question up"
}
title_marked() { [[ "$(xdotool getwindowname "$main")" == "note.txt* - "* ]]; }
ended_now() {
  wait_for_exit "$app_pid" || fail "$1 did not end the editor"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Cancel: the editor stays with its text.  A copy made after the question has gone reaches
# the clipboard only from an editor that is still there.
ask Escape
focus "$main"
got=$(copied_hex "$main")
kill -0 "$app_pid" 2>/dev/null || fail "the editor closed although the question was cancelled"
[ "$got" = "e0b884616263" ] || fail "after Cancel the text is '$got'"
[ "$(file_hex "$file")" = "616263" ] || fail "Cancel wrote the file: $(file_hex "$file")"
echo "PASS: Cancel kept the editor and its text ($got)"
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
# The kill left a record of the text; the next start offers it, and No drops it.
start_editor "$exe"
question=$(wait_for_window "^confirm$") || fail "the killed editor's text was not offered"
focus "$question"
xdotool key Escape
wait_for_no_window "^confirm$" || fail "No left the recovery question up"
main=$(main_window) || fail "main window did not appear"
close_until "$main" ended "$app_pid"
ended_now "the close box on an unmodified text"

# Don't Save: the button after Save.  It leaves nothing to recover at the next start.
ask Tab space
ended_now "Don't Save"
[ "$(file_hex "$file")" = "616263" ] || fail "Don't Save wrote the file: $(file_hex "$file")"
[ "$(record_count)" -eq 0 ] || fail "after Don't Save a recovery record is left"
echo "PASS: Don't Save ended the editor, the file untouched, nothing left to recover"

# Save: Enter on the default button writes the file in its own encoding, then the editor ends.
ask Return
wait_for_file_hex "$file" "e0b884616263"
ended_now "Save"
echo "PASS: Save wrote the file and ended the editor"
