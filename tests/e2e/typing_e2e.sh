#!/usr/bin/env bash
# Starts the real editor on an X server, types with real key events and reads the text back
# through the system clipboard, as a user would.
# Usage: typing_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

start_editor "$1"

title="untitled - Quenra Thai Editor Ver 1.0(Built-in Thai IME Romanized/Direct)"
win=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
shown=$(xdotool getwindowname "$win")
[ "$shown" = "$title" ] || { echo "FAIL: title is '$shown'"; exit 1; }

focus "$win"

# Romanized mode is the start-up mode: k a a composes KHO KHWAI + MAI HAN-AKAT.
xdotool type --delay 60 "kaa"
# Alt+P is no access key: it types nothing, in either mode.
xdotool key --delay 80 alt+p
# Alt+H switches to direct input; on the Japanese layout d is KO KAI.
xdotool key --delay 80 alt+h
xdotool type --delay 60 "d"
xdotool key --delay 80 alt+p

got=$(copied_hex "$win")
# U+0E04 U+0E31 U+0E01 in UTF-8
want="e0b884e0b8b1e0b881"
[ "$got" = "$want" ] || fail "clipboard holds '$got', expected '$want'"
echo "PASS: typed text read back through the clipboard ($got)"
