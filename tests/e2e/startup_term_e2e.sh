#!/usr/bin/env bash
# A file given on the command line whose bytes are not all UTF-8 brings up a warning before the
# main window; a request to end (SIGTERM, as at logout) that comes while that warning is up must
# end the editor, not only close the warning.
# Usage: startup_term_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

new_work_dir
printf 'caf\xe9\n' >"$work/latin1.txt"
start_editor "$1" "$work/latin1.txt"

wait_for_window "^warning$" >/dev/null || fail "the warning about the replaced byte did not appear"
kill -TERM "$app_pid"
wait_for_exit "$app_pid" || fail "the editor is still running ${e2e_wait_seconds} s after SIGTERM"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS: SIGTERM during the start-up warning ended the editor"
