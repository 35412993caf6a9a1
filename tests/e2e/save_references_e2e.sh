#!/usr/bin/env bash
# Starts the real editor on a Shift_JIS file named on its command line, types a Thai letter and
# saves with Ctrl+S.  On the question about what Shift_JIS cannot hold, "Write the characters as
# &#n;" writes the letter as &#3585;; the title keeps its "*", since the text on screen is not
# what the file holds; opened again, the file reads back as the text it holds, the reference
# included.
# Usage: save_references_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
with_a11y_bus "$@"

new_work_dir
file="$work/japanese.txt"
# Hiragana A I, CR LF, U: a file that only Shift_JIS reads this way.
printf '\x82\xa0\x82\xa2\r\n\x82\xa4' >"$file"
start_editor "$1" "$file"

title_marked() { xdotool getwindowname "$main" | grep -q '^japanese\.txt\* - '; }

main=$(wait_for_window "^japanese\.txt.* - Quenra Thai Editor Ver 1\.0") ||
  fail "main window did not appear"
focus "$main"

# Alt+H switches from romanized to direct input; on the Japanese layout d is KO KAI (U+0E01).
xdotool key --delay 80 alt+h
xdotool type --delay 60 "d"
eventually title_marked || fail "typing did not mark the title: $(xdotool getwindowname "$main")"

focus "$main"
xdotool key ctrl+s
box=$(wait_for_window "^confirm$") || fail "no question before the lossy save"
focus "$box"
# Cancel has the focus; after it come "Save anyway", "Save as UTF-8 instead" and
# "Write the characters as &#n;".
xdotool key --delay 80 Tab Tab Tab space
want=$(printf '&#3585;\x82\xa0\x82\xa2\r\n\x82\xa4' | od -An -tx1 | tr -d ' \n')
wait_for_file_hex "$file" "$want" || fail "the file holds $(file_hex "$file"), expected $want"
wait_for_no_window "^confirm$" || fail "the question did not close"
title_marked || fail "after the save the title is $(xdotool getwindowname "$main")"
echo "PASS: the Thai letter was written as &#3585; and the title keeps its mark"

# Opened again through file > reopen with encoding > Shift_JIS, after saying the changes may go:
# the text is what the file holds, the reference as it was written.
keys=$(a11y keys "$app_pid" file "reopen with encoding" "Shift_JIS") || fail "no menu path to Shift_JIS"
read -r first second third <<<"$keys"
focus "$main"
xdotool key --delay 150 "alt+$first" "$second" "$third"
box=$(wait_for_window "^confirm$") || fail "reopening did not ask about the unsaved changes"
focus "$box"
xdotool key Return
wait_for_no_window "^confirm$" || fail "the question did not close"
unmarked() { xdotool getwindowname "$main" | grep -q '^japanese\.txt - '; }
eventually unmarked || fail "reopened, the title is $(xdotool getwindowname "$main")"
want=$(printf '%s' $'&#3585;\u3042\u3044\n\u3046' | od -An -tx1 | tr -d ' \n')
focus "$main"
got=$(copied_hex "$main")
[ "$got" = "$want" ] || fail "reopened, the text is $got, expected $want"
echo "PASS: reopened, the file reads back with the reference as it was written"
