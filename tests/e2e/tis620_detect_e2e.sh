#!/usr/bin/env bash
# Starts the real editor with a TIS-620 file on its command line (Thai translations of GTK 2 from
# the detection fixtures), found as TIS-620 without asking: the status bar, read from the
# window's accessibility tree, must say "TIS-620" with the file's path, no warning may come up,
# and the text copied out with Ctrl+A, Ctrl+C must be the file's Thai.
# Usage: tis620_detect_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
with_a11y_bus "$@"

new_work_dir
file="$work/thai.txt"
cp "$(dirname "$0")/../core/encoding/fixtures/Tis620__TIS-620__gtk-1-kb.txt" "$file"
# The Thai as the editor holds it: UTF-8, its CR LF breaks one LF each.
thai_reading=$(iconv -f TIS-620 -t UTF-8 "$file" | tr -d '\r' | od -An -tx1 | tr -d ' \n')

start_editor "$1" "$file"

first=$(wait_for_window "( - Quenra Thai Editor Ver 1\.0|^warning$)") || fail "no window appeared"
[ "$(xdotool getwindowname "$first")" != warning ] || fail "a warning came up on opening"
main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
a11y status "$app_pid" "TIS-620  $file" || fail "the status bar does not say TIS-620"
focus "$main"
got=$(copied_hex "$main")
case "$got" in
  e0b8*) ;;
  *) fail "the text does not start with Thai: $got" ;;
esac
[ "$got" = "$thai_reading" ] || fail "the text reads $got, expected $thai_reading"
if xdotool search --onlyvisible --name "^warning$" >/dev/null 2>&1; then
  fail "a warning came up"
fi
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
echo "PASS: a TIS-620 file from the command line shows its Thai and \"TIS-620\" on the status bar"
