#!/usr/bin/env bash
# Starts the real editor on a file and leaves its text unmodified; with another window in front,
# a line is appended to the file from the shell.  Back in the editor, the text must show the
# appended line without a question, still unmodified.
# Usage: disk_reload_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

new_work_dir
file="$work/notes.txt"
printf 'one\n' >"$file"
start_editor "$1" "$file"

main=$(wait_for_window "^notes\.txt - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"

# Another program's window takes the focus.
xmessage -geometry +700+600 "another program" >/dev/null 2>&1 &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null || true; e2e_cleanup' EXIT
other=$(wait_for_window "^xmessage$") || fail "the other window did not appear"
focus "$other"

printf 'two\n' >>"$file"
focus "$main"

want=$(printf 'one\ntwo\n' | od -An -tx1 | tr -d ' \n')
shows_appended_line() { [ "$(copied_hex "$main")" = "$want" ]; }
eventually shows_appended_line || fail "the text is '$(copied_hex "$main")', expected '$want'"
no_window "^confirm$" || fail "a question came up"
visible_window "^notes\.txt - Quenra" >/dev/null || fail "the reloaded text is marked modified"
echo "PASS: the unmodified text shows the line appended by another program"
