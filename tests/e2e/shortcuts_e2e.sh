#!/usr/bin/env bash
# The usual shortcuts of a desktop editor on the real editor, in each input mode in turn:
# Ctrl+O (open through the file dialog), Ctrl+F then Enter twice (the second match selected),
# Escape closing the find window, F3 from the editor, Ctrl+Z / Ctrl+Y, Ctrl+S over the file,
# Ctrl+N, typing, Ctrl+S on the untitled text (the save window) and F1 (the shortcut map).  The
# text is read back through the system clipboard, the title through the window's name.
# Usage: shortcuts_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

new_work_dir
start_editor "$1"

keys() { xdotool key --delay 80 "$@"; }
typed() { xdotool type --delay 60 "$1"; }
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
bytes() { file_hex "$1"; }
title() { xdotool getwindowname "$main"; }
focus_main() { focus "$main"; }
find_title="^find \(search\) or replace$"
# The editor's whole text, through Ctrl+A Ctrl+C, as hexadecimal bytes.
text_hex() { copied_hex "$main"; }
expect_text() {
  local got
  got=$(text_hex)
  [ "$got" = "$(hex "$1")" ] || fail "$mode_name: $2: the text is $got, expected '$1'"
}
title_starts() { [[ "$(title)" == "$1 - Quenra Thai Editor Ver 1.0"* ]]; }
expect_title() {
  eventually title_starts "$1" ||
    fail "$mode_name: the title is '$(title)', expected it to start with '$1 - '"
}

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus_main

# mode key, name, what "k " types in that mode (UTF-8 hex)
modes=("n nonIME 6b20" "t ThaiRomaIME e0b884" "h ThaiDirectIME e0b8b220")
for row in "${modes[@]}"; do
  read -r mode_key mode_name typed_hex <<<"$row"
  file="$work/dogs-$mode_name.txt"
  printf 'cat dog cat dog cat dog' >"$file"
  focus_main
  keys "alt+$mode_key"

  # Ctrl+O: the open dialog, a path typed into its name box, Enter.
  keys ctrl+o
  dialog=$(wait_for_window "^Open a Text file$") || fail "$mode_name: Ctrl+O showed no open dialog"
  focus "$dialog"
  xdotool type --delay 20 "$file"
  keys Return
  expect_title "dogs-$mode_name.txt"
  wait_for_no_window "^Open a Text file$" || fail "$mode_name: the open dialog stayed up"
  focus_main
  keys ctrl+Home
  echo "PASS: $mode_name: Ctrl+O opened $(basename "$file")"

  # Ctrl+F, the word pasted into the search box, Enter twice: the second "dog" is selected and
  # the keyboard stays in the find window.  Escape closes it.
  set_clipboard dog
  keys ctrl+f
  wait_for_focused_window "$find_title" >/dev/null
  keys ctrl+a ctrl+v
  keys Return
  keys Return
  keys Escape
  wait_for_no_window "$find_title" || fail "$mode_name: Escape left the find window open"
  focus_main
  keys Delete
  expect_text "cat dog cat  cat dog" "Enter twice then Delete"
  echo "PASS: $mode_name: Ctrl+F, Enter, Enter selected the second match; Escape closed the window"

  # F3 from the editor: the next match (the third "dog").
  keys ctrl+Home
  keys F3
  keys Delete
  expect_text "cat  cat  cat dog" "F3 then Delete"
  echo "PASS: $mode_name: F3 from the editor found the next match"

  # Ctrl+Z takes the deletion back, Ctrl+Y (and Ctrl+Shift+Z) do it again.
  keys ctrl+z
  expect_text "cat dog cat  cat dog" "Ctrl+Z"
  keys ctrl+y
  expect_text "cat  cat  cat dog" "Ctrl+Y"
  keys ctrl+z
  keys ctrl+shift+z
  expect_text "cat  cat  cat dog" "Ctrl+Shift+Z"
  echo "PASS: $mode_name: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z"

  # Ctrl+S writes the file back; the title loses its mark.
  expect_title "dogs-$mode_name.txt*"
  keys ctrl+s
  wait_for_file_hex "$file" "$(hex "cat  cat  cat dog")"
  expect_title "dogs-$mode_name.txt"
  echo "PASS: $mode_name: Ctrl+S saved over the file"

  # Ctrl+N: an empty, untitled text; typing marks it; Ctrl+S asks for a name in the save window.
  keys ctrl+n
  expect_title "untitled"
  typed "k "
  expect_title "untitled*"
  got=$(text_hex)
  [ "$got" = "$typed_hex" ] || fail "$mode_name: typing gave $got, expected $typed_hex"
  keys ctrl+s
  save_window_writes "$work/new-$mode_name.txt"
  [ "$(bytes "$work/new-$mode_name.txt")" = "$typed_hex" ] ||
    fail "$mode_name: the save window wrote $(bytes "$work/new-$mode_name.txt")"
  expect_title "new-$mode_name.txt"
  echo "PASS: $mode_name: Ctrl+N, typing, and Ctrl+S through the save window"

  # F1: the shortcut map.
  focus_main
  keys F1
  map=$(wait_for_window "^Short Cut$") || fail "$mode_name: F1 showed no shortcut map"
  close_box "$map"
  # Nothing after this needs the map gone, and a close message sent the moment a window has
  # come up is at times not acted on (the same message again closes it), so this waits for it
  # briefly and does not fail.
  e2e_wait_seconds=2 wait_for_no_window "^Short Cut$" || true
  echo "PASS: $mode_name: F1 showed the shortcut map"
done
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
