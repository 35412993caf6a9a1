#!/usr/bin/env bash
# Starts the real editor on a Shift_JIS file named on its command line, types romanized Thai,
# overwrite-saves through the file menu with the keyboard alone and answers the question about
# characters that Shift_JIS cannot hold: Yes writes them as the white square (81 A0), No leaves
# the file as it was.
# Usage: save_lossy_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

new_work_dir
file="$work/japanese.txt"
# Hiragana A I, CR LF, U: a file that only Shift_JIS reads this way.
printf '\x82\xa0\x82\xa2\r\n\x82\xa4' >"$file"
start_editor "$1" "$file"

bytes() { file_hex "$file"; }

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"

original=$(bytes)

# Romanized input is the start-up mode: k a a types KHO KHWAI and MAI HAN-AKAT at the start.
xdotool type --delay 60 "kaa"
# file > over write save file: Alt+F, then its access key V.
xdotool key --delay 120 alt+f v
box=$(wait_for_window "^confirm$") || fail "no question before the lossy save"
focus "$box"
xdotool key Return   # Yes, the default button
want="81a081a0${original}"
wait_for_file_hex "$file" "$want"
echo "PASS: Yes wrote the Thai letters as white squares ($(bytes))"

saved=$(bytes)
wait_for_no_window "^confirm$" || fail "Yes left the question up"
focus "$main"
xdotool type --delay 60 "kaa"
xdotool key --delay 120 alt+f v
box=$(wait_for_window "^confirm$") || fail "no question before the second lossy save"
focus "$box"
xdotool key Escape   # No
wait_for_no_window "^confirm$" || fail "Escape left the question up"
# That nothing is written cannot be awaited.  No refuses the save in the handler that asked,
# at once; a copy made in the main window once the question is gone has the editor past that
# handler, so a write that No let through would be in the file by then.
focus "$main"
copied_hex "$main" >/dev/null
[ "$(bytes)" = "$saved" ] || fail "after No the file changed to $(bytes), expected $saved"
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
echo "PASS: No left the file as it was ($(bytes))"
