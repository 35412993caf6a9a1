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

bytes() { od -An -tx1 "$file" | tr -d ' \n'; }

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.3

original=$(bytes)

# Romanized input is the start-up mode: k a a types KHO KHWAI and MAI HAN-AKAT at the start.
xdotool type --delay 60 "kaa"
sleep 0.2
# file > over write save file: Alt+F, then its access key V.
xdotool key --delay 120 alt+f v
box=$(wait_for_window "^confirm$") || fail "no question before the lossy save"
xdotool windowfocus --sync "$box" 2>/dev/null || true
sleep 0.2
xdotool key Return   # Yes, the default button
want="81a081a0${original}"
for _ in $(seq 1 50); do [ "$(bytes)" = "$want" ] && break; sleep 0.1; done
[ "$(bytes)" = "$want" ] || fail "after Yes the file holds $(bytes), expected $want"
echo "PASS: Yes wrote the Thai letters as white squares ($(bytes))"

saved=$(bytes)
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool type --delay 60 "kaa"
sleep 0.2
xdotool key --delay 120 alt+f v
box=$(wait_for_window "^confirm$") || fail "no question before the second lossy save"
xdotool windowfocus --sync "$box" 2>/dev/null || true
sleep 0.2
xdotool key Escape   # No
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "^confirm$" >/dev/null 2>&1 || break
  sleep 0.1
done
sleep 0.5
[ "$(bytes)" = "$saved" ] || fail "after No the file changed to $(bytes), expected $saved"
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
echo "PASS: No left the file as it was ($(bytes))"
