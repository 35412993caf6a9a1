#!/usr/bin/env bash
# quenraeditth.exe under Wine: a file with a Thai name and one with a Japanese name opened
# through the open dialog, edited, written back (over write save) and saved under new Thai and
# Japanese names through the save window.  Names go in through the clipboard; paths are the
# ones Wine's programs see (Z:\...).
# Usage: files_wine.sh PATH_TO_quenraeditth.exe   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"

new_work_dir
docs="$work/เอกสาร 文書"
mkdir -p "$docs"
start_editor "$1"
main=$(main_window) || fail "main window did not appear"
title_starts() { [[ "$(xdotool getwindowname "$main")" == "$1 - Quenra Thai Editor Ver 1.0"* ]]; }
expect_title() {
  eventually title_starts "$1" ||
    fail "the title is '$(xdotool getwindowname "$main")', expected it to start with '$1 - '"
}

# name, the new name it is saved as
for row in "ภาษาไทย.txt:บันทึก.txt" "日本語のメモ.txt:保存した.txt"; do
  IFS=: read -r name saved <<<"$row"
  printf 'abc' >"$docs/$name"

  # Ctrl+O, the path pasted into the dialog's name box, Enter.
  focus "$main"
  xdotool key --delay 80 ctrl+o
  dialog=$(wait_for_window "^Open a Text file$") || fail "$name: Ctrl+O showed no open dialog"
  focus "$dialog"
  paste_into_box "$(windows_path "$docs/$name")"
  xdotool key Return
  wait_for_no_window "^Open a Text file$" || fail "$name: the open dialog stayed up"
  expect_title "$name"
  echo "PASS: opened $name through the open dialog"

  # Romanized k and a space type KHO KHWAI before "abc"; over write save (Alt+F V) writes the
  # file under its own name.
  focus "$main"
  xdotool key --delay 80 ctrl+Home
  xdotool type --delay 60 "k "
  menu f v
  wait_for_file_hex "$docs/$name" "e0b884616263"
  expect_title "$name"
  echo "PASS: over write save wrote $name ($(file_hex "$docs/$name"))"

  # save file (Alt+F S): the new name pasted into the save window's name box, then Output.
  focus "$main"
  menu f s
  window=$(wait_for_window "^Save File$") || fail "$name: the save window did not appear"
  focus "$window"
  click "$window" 140 26
  paste_into_box "$(windows_path "$docs/$saved")"
  click "$window" 136 219  # Output
  wait_for_file_hex "$docs/$saved" "e0b884616263"
  wait_for_no_window "^Save File$" || fail "$name: the save window stayed up"
  expect_title "$saved"
  echo "PASS: saved as $saved through the save window"
done
[ "$(find "$docs" -type f | wc -l)" -eq 4 ] || fail "the folder holds $(ls "$docs")"
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
