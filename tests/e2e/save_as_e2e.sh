#!/usr/bin/env bash
# Starts the real editor on a UTF-8 file, types romanized Thai, saves it under another name
# through the save window ("save file", Alt+F S), types more and overwrite-saves (Alt+F V): the
# overwrite must go to the file just saved, and the file first opened must keep its bytes.
# Usage: save_as_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

new_work_dir
first="$work/first.txt"
second="$work/second.txt"
printf 'abc' >"$first"
start_editor "$1" "$first"

bytes() { file_hex "$1"; }

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"

# Romanized input is the start-up mode: k types KHO KHWAI at the start of the text, and the
# space only decides it.
xdotool type --delay 60 "k "
xdotool key --delay 120 alt+f s
save_window_writes "$second"
# KHO KHWAI (e0 b8 84) before "abc", in UTF-8 as the file was read.
wait_for_file_hex "$second" "e0b884616263"
echo "PASS: saved as $second ($(bytes "$second"))"

focus "$main"
xdotool type --delay 60 "m "
xdotool key --delay 120 alt+f v
want="e0b884e0b8a1616263"  # MO MA after KHO KHWAI
wait_for_file_hex "$second" "$want"
[ "$(bytes "$first")" = "616263" ] || fail "the file first opened changed to $(bytes "$first")"
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
echo "PASS: the overwrite went to the file saved last; the first file kept its bytes"
