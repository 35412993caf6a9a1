#!/usr/bin/env bash
# Starts the real editor on a Shift_JIS file of hiragana only, then reopens the file as EUC-JP
# and as Shift_JIS again through "reopen with encoding" in the file menu, by keyboard only.
# After each reading the status bar must name the encoding with the file's path, and the text
# copied out with Ctrl+A, Ctrl+C must be that reading of the file's bytes.  The status bar is
# read from the window's accessibility tree (AT-SPI), as a screen reader reads it.
# Usage: encoding_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
with_a11y_bus "$@"

new_work_dir
file="$work/ja.txt"
# あいうえおかきくけこさし / さしすせそた in Shift_JIS, each line ending in LF.  Every second
# byte is in 0x80-0xBF and the line breaks fall after whole groups of three bytes, so a check
# that only asks for a lead byte and two continuation bytes takes the file for UTF-8.
{
  printf '\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9'
  printf '\x82\xab\x82\xad\x82\xaf\x82\xb1\x82\xb3\x82\xb5\n'
  printf '\x82\xb3\x82\xb5\x82\xb7\x82\xb9\x82\xbb\x82\xbd\n'
} >"$file"
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
sjis_reading=$(hex $'あいうえおかきくけこさし\nさしすせそた\n')
# No EUC-JP character starts with 0x82: read as EUC-JP, each pair 82 xx is one character
# without a counterpart, which the editor shows as the white square U+25A1.
euc_reading=$(hex $'□□□□□□□□□□□□\n□□□□□□\n')

start_editor "$1" "$file"

failures=0
# check WHAT COMMAND...: runs the command; reports PASS or FAIL and counts a failure.
check() {
  local what=$1
  shift
  if "$@"; then
    echo "PASS: $what"
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

# The editor's whole text, copied with Ctrl+A, Ctrl+C, as hexadecimal bytes.
copied_text() {
  focus "$main"
  copied_hex "$main"
}

# text_is WANT_HEX: the copied text is WANT_HEX, else says what it is.
text_is() {
  local got
  got=$(copied_text)
  [ "$got" = "$1" ] && return 0
  echo "  the text reads $got, expected $1"
  return 1
}

# reopen_as ENCODING_ENTRY: file > reopen with encoding > ENCODING_ENTRY with the keys the menu
# shows for them (Alt with the file menu's own).
reopen_as() {
  local keys first second third
  keys=$(a11y keys "$app_pid" file "reopen with encoding" "$1") || fail "no menu path to $1"
  read -r first second third <<<"$keys"
  focus "$main"
  xdotool key --delay 150 "alt+$first" "$second" "$third"
}

# dismiss_warning: Enter on the "warning" box; fails when none comes up or it stays.
dismiss_warning() {
  local box
  box=$(wait_for_window "^warning$") || return 1
  focus "$box"
  xdotool key Return
  wait_for_no_window "^warning$" && return 0
  echo "  Enter left the warning up"
  return 1
}

# 1. Detected as Shift_JIS and read without a warning.  A warning on opening comes up before
# the main window; it is closed for the checks that follow.
first=$(wait_for_window "( - Quenra Thai Editor Ver 1\.0|^warning$)") || fail "no window appeared"
if [ "$(xdotool getwindowname "$first")" = warning ]; then
  check "opened without a warning" false
  dismiss_warning || fail "could not close the warning shown on opening"
fi
main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
check "opened as SJIS: status" a11y status "$app_pid" "SJIS  $file"
check "opened as SJIS: the hiragana" text_is "$sjis_reading"

# 2. Reopened as EUC-JP: every pair became a white square, so a warning says bytes were
# replaced; Enter closes it.
reopen_as EUC-JP
check "reopened as EUC-JP: a warning came up and Enter closed it" dismiss_warning
check "reopened as EUC-JP: status" a11y status "$app_pid" "EUC  $file"
check "reopened as EUC-JP: the EUC-JP reading" text_is "$euc_reading"

# 3. Back to Shift_JIS: the hiragana again, with no warning this time.
reopen_as Shift_JIS
check "reopened as Shift_JIS: status" a11y status "$app_pid" "SJIS  $file"
check "reopened as Shift_JIS: the hiragana" text_is "$sjis_reading"
if xdotool search --onlyvisible --name "^warning$" >/dev/null 2>&1; then
  check "reopened as Shift_JIS without a warning" false
fi

kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
[ "$failures" -eq 0 ] || fail "$failures check(s) failed"
echo "PASS: Shift_JIS, EUC-JP and Shift_JIS again, each in the status bar and the text"
