#!/usr/bin/env bash
# Starts the real editor, pastes two lines with Ctrl+V and closes the window the way a window
# manager's close box does: the "confirm" question about the unsaved text must come up, and
# Escape on it must leave the editor running with its text intact.
# Usage: close_question_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

start_editor "$1"
main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.3

# Two lines, the first with KO KAI in it, pasted by the widget's own Ctrl+V.
printf 'one \xe0\xb8\x81\nline two' | xclip -selection clipboard
want=$(printf 'one \xe0\xb8\x81\nline two' | od -An -tx1 | tr -d ' \n')
xdotool key --delay 80 ctrl+v
sleep 0.3

close_box "$main" || fail "could not send the close message"
question=$(wait_for_window "^confirm$") || fail "no question came up before closing"
xdotool windowfocus --sync "$question" 2>/dev/null || true
sleep 0.2
xdotool key Escape
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "^confirm$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^confirm$" >/dev/null 2>&1 && fail "Escape left the question up"
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "the editor closed although the question was cancelled"
wait_for_window " - Quenra Thai Editor Ver 1\.0" >/dev/null || fail "the main window is gone"
echo "PASS: Escape on the question kept the editor running"

xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key --delay 80 ctrl+a ctrl+c
sleep 0.3
got=$(clipboard_hex)
[ "$got" = "$want" ] || fail "the text is now '$got', expected '$want'"
echo "PASS: the pasted text is intact ($got)"
