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

keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 60 "$1"; sleep 0.3; }
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
bytes() { od -An -tx1 "$1" | tr -d ' \n'; }
title() { xdotool getwindowname "$main"; }
focus_main() { xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"; sleep 0.3; }
# The editor's whole text, through Ctrl+A Ctrl+C, as hexadecimal bytes.
text_hex() { keys ctrl+a ctrl+c; clipboard_hex; }
expect_text() {
  local got
  got=$(text_hex)
  [ "$got" = "$(hex "$1")" ] || fail "$mode_name: $2: the text is $got, expected '$1'"
}
expect_title() {
  local got=""
  for _ in $(seq 1 30); do got=$(title); [[ "$got" == "$1 - Quenra Thai Editor Ver 1.0"* ]] && return 0; sleep 0.1; done
  fail "$mode_name: the title is '$got', expected it to start with '$1 - '"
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
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  sleep 0.3
  xdotool type --delay 20 "$file"
  keys Return
  expect_title "dogs-$mode_name.txt"
  focus_main
  keys ctrl+Home
  echo "PASS: $mode_name: Ctrl+O opened $(basename "$file")"

  # Ctrl+F, the word pasted into the search box, Enter twice: the second "dog" is selected and
  # the keyboard stays in the find window.  Escape closes it.
  printf 'dog' | xclip -selection clipboard
  keys ctrl+f
  find=$(wait_for_window "^find \(search\) or replace$") || fail "$mode_name: Ctrl+F showed no find window"
  keys ctrl+a ctrl+v
  keys Return
  keys Return
  keys Escape
  for _ in $(seq 1 20); do
    xdotool search --onlyvisible --name "^find \(search\) or replace$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  if xdotool search --onlyvisible --name "^find \(search\) or replace$" >/dev/null 2>&1; then
    fail "$mode_name: Escape left the find window open"
  fi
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
  for _ in $(seq 1 30); do [ "$(bytes "$file")" = "$(hex "cat  cat  cat dog")" ] && break; sleep 0.1; done
  [ "$(bytes "$file")" = "$(hex "cat  cat  cat dog")" ] || fail "$mode_name: Ctrl+S wrote $(bytes "$file")"
  expect_title "dogs-$mode_name.txt"
  echo "PASS: $mode_name: Ctrl+S saved over the file"

  # Ctrl+N: an empty, untitled text; typing marks it; Ctrl+S asks for a name in the save window.
  keys ctrl+n
  expect_title "untitled"
  typed "k "
  expect_title "untitled*"
  [ "$(text_hex)" = "$typed_hex" ] || fail "$mode_name: typing gave $(text_hex), expected $typed_hex"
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
  for _ in $(seq 1 20); do xdotool search --onlyvisible --name "^Short Cut$" >/dev/null 2>&1 || break; sleep 0.1; done
  echo "PASS: $mode_name: F1 showed the shortcut map"
done
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
