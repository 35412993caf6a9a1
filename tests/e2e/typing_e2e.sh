#!/usr/bin/env bash
# Starts the real editor on an X server, types with real key events and reads the text back
# through the system clipboard, as a user would.
# Usage: typing_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

app="$1"
work=$(mktemp -d)
cp "$app" "$work/quenraeditth"
log="$work/app.log"
HOME="$work" "$work/quenraeditth" >"$log" 2>&1 &
app_pid=$!
cleanup() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

title="Quenra Thai Editor Ver 1.0(Built-in Thai IME Romanized/Direct)"
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name "^Quenra Thai Editor Ver 1\.0" 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "FAIL: main window did not appear"; cat "$log"; exit 1; }
shown=$(xdotool getwindowname "$win")
[ "$shown" = "$title" ] || { echo "FAIL: title is '$shown'"; exit 1; }

xdotool windowfocus --sync "$win"
sleep 0.3

# Romanized mode is the start-up mode: k a a composes KHO KHWAI + MAI HAN-AKAT.
xdotool type --delay 60 "kaa"
# Alt+H switches to direct input; on the Japanese layout d is KO KAI.
xdotool key --delay 80 alt+h
sleep 0.2
xdotool type --delay 60 "d"
sleep 0.2
xdotool key --delay 80 ctrl+a ctrl+c
sleep 0.3

got=$(xclip -o -selection clipboard | od -An -tx1 | tr -d ' \n')
# U+0E04 U+0E31 U+0E01 in UTF-8
want="e0b884e0b8b1e0b881"
if [ "$got" != "$want" ]; then
  echo "FAIL: clipboard holds '$got', expected '$want'"
  cat "$log"
  exit 1
fi
echo "PASS: typed text read back through the clipboard ($got)"
