#!/usr/bin/env bash
# Thai editing on the real editor under an X server, read back through the system clipboard:
#  1. a Thai file opened from the command line, its name in the title; Ctrl+Right twice stops
#     after the second Thai word (the line has no spaces), and a character typed there lands
#     between the words, the title then marking the text as changed;
#  2. with the input sequence check at "basic" in the preferences file, a direct key that would
#     put a tone mark on a leading vowel is refused, a second tone mark replaces the first, and
#     a vowel typed after the tone mark is put before it.
# Usage: thai_editing_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

# --- 1. word moves -----------------------------------------------------------------------------
new_work_dir
printf '%s' 'ภาษาไทยเป็นภาษาที่สวยงาม' >"$work/thai.txt"
start_editor "$1" "$work/thai.txt"
win=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$win"
# The title names the file, with no mark while nothing is changed.
shown=$(xdotool getwindowname "$win")
[ "$shown" = "thai.txt - Quenra Thai Editor Ver 1.0(Built-in Thai IME Romanized/Direct)" ] ||
  fail "after opening the title is '$shown'"
# nonIME, so that the typed x is an x; the caret is at the start after the open.
xdotool key --delay 80 alt+n ctrl+Home ctrl+Right ctrl+Right
xdotool type --delay 60 "x"
caption="Quenra Thai Editor Ver 1.0(Built-in Thai IME Romanized/Direct)"
title_marked() { [ "$(xdotool getwindowname "$win")" = "thai.txt* - $caption" ]; }
eventually title_marked || fail "after typing the title is '$(xdotool getwindowname "$win")'"
got=$(copied_hex "$win")
want=$(hex 'ภาษาไทยxเป็นภาษาที่สวยงาม')
[ "$got" = "$want" ] || fail "after two word moves the text is '$(xclip -o -selection clipboard)'"
echo "PASS: Ctrl+Right twice stops after the second Thai word"
e2e_cleanup
trap - EXIT
unset work app_pid

# --- 2. input sequence check -------------------------------------------------------------------
new_work_dir
# The copy in $work is portable: its preferences file sits beside it.
printf 'InputSequenceCheck=basic\n' >"$work/preferences.ini"
start_editor "$1"
win=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$win"
# Direct input on the Japanese layout: g SARA E, j MAI EK (refused on a leading vowel), d KO KAI,
# j MAI EK, h MAI THO (replaces MAI EK), b SARA I (typed after the tone mark, put before it).
xdotool key --delay 80 alt+h
xdotool type --delay 80 "gjdjhb"
got=$(copied_hex "$win")
want=$(hex 'เกิ้')
[ "$got" = "$want" ] || fail "typed text is '$(xclip -o -selection clipboard)' ($got), expected $want"
echo "PASS: the sequence check refused, replaced and reordered as a Thai keyboard does"
