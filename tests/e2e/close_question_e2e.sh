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
focus "$main"

# Two lines, the first with KO KAI in it, pasted by the widget's own Ctrl+V.
set_clipboard $'one \xe0\xb8\x81\nline two'
want=$(printf 'one \xe0\xb8\x81\nline two' | od -An -tx1 | tr -d ' \n')
xdotool key --delay 80 ctrl+v
# The close message below reaches the editor after the key: it asks about the pasted text.
close_box "$main" || fail "could not send the close message"
question=$(wait_for_window "^confirm$") || fail "no question came up before closing"
focus "$question"
xdotool key Escape
wait_for_no_window "^confirm$" || fail "Escape left the question up"
# That the editor does not close cannot be awaited: it would close in the handler that asked,
# at once, so once a copy made in the main window after the question is gone is on the
# clipboard, an editor that closed would be gone.
focus "$main"
got=$(copied_hex "$main")
kill -0 "$app_pid" 2>/dev/null || fail "the editor closed although the question was cancelled"
visible_window " - Quenra Thai Editor Ver 1\.0" >/dev/null || fail "the main window is gone"
echo "PASS: Escape on the question kept the editor running"

[ "$got" = "$want" ] || fail "the text is now '$got', expected '$want'"
echo "PASS: the pasted text is intact ($got)"
