#!/usr/bin/env bash
# quenraeditth.exe under Wine: typing in romanized and in direct mode, the menus of the bar
# opened by their Alt access keys in each input mode, and clicks on the screen keyboard, read
# back through the clipboard (which Wine shares with the X server).
# Usage: typing_wine.sh PATH_TO_quenraeditth.exe   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"

start_editor "$1"
main=$(main_window) || fail "main window did not appear"
title="untitled - Quenra Thai Editor Ver 1.0(Built-in Thai IME Romanized/Direct)"
[ "$(xdotool getwindowname "$main")" = "$title" ] || fail "the title is '$(xdotool getwindowname "$main")'"
focus "$main"

# Each menu of the bar opens on its access key, in each input mode (before any typing, so that
# opening a file asks nothing): file (Alt+F, then o: the open dialog, closed with Escape), edit
# (Alt+E, then s: the screen keyboard) and help (Alt+L, then a: the accent pad), both closed
# with the close box.  Alt+N / Alt+T / Alt+H choose the mode first.
for mode in n:nonIME t:ThaiRomaIME h:ThaiDirectIME; do
  IFS=: read -r key name <<<"$mode"
  for row in "f o Escape ^Open a Text file$" "e s close ^Screen keyboard\(key click\)$" \
    "l a close ^Accent PAD$"; do
    read -r access item closing window <<<"$row"
    focus "$main"
    xdotool key --delay 120 "alt+$key"
    menu "$access" "$item"
    id=$(wait_for_window "$window") || fail "$name: Alt+${access^^} $item showed no '$window'"
    if [ "$closing" = Escape ]; then
      focus "$id"
      xdotool key Escape
    else
      close_box "$id"
    fi
    wait_for_no_window "$window" || fail "$name: '$window' stayed up"
  done
  echo "PASS: $name: Alt+F, Alt+E and Alt+L opened their menus"
done

# Alt+T is romanized input: k a a composes KHO KHWAI + MAI HAN-AKAT.  Alt+P is no
# access key and types nothing; Alt+H switches to direct input, where d is KO KAI on the
# Japanese layout.
focus "$main"
xdotool key --delay 120 alt+t
xdotool type --delay 60 "kaa"
xdotool key --delay 80 alt+p alt+h
xdotool type --delay 60 "d"
got=$(copied_hex "$main")
[ "$got" = "e0b884e0b8b1e0b881" ] || fail "typing gave '$got', expected e0b884e0b8b1e0b881"
echo "PASS: romanized k a a and direct d typed คัก ($got)"

# The screen keyboard types what its keys show: clicks on D and K in the lower half (KO KAI,
# SARA AA) and on the gap between keys 1 and 2 (nothing) add กา at the end of the text.
focus "$main"
xdotool key --delay 80 ctrl+End
menu e s
keyboard=$(wait_for_window "^Screen keyboard\(key click\)$") || fail "screen keyboard did not open"
# The picture (622 x 167) starts 2 pixels into the window and draws each key 2 pixels right of
# and below its click region: a region point (x, y) is (x + 4, y + 4) in the picture.
for point in 171:108 375:108 78:20; do
  IFS=: read -r x y <<<"$point"
  client_click "$keyboard" 622 167 $((x + 4)) $((y + 4))
done
focus "$main"
got=$(copied_hex "$main")
want="e0b884e0b8b1e0b881e0b881e0b8b2"
[ "$got" = "$want" ] || fail "after the clicks the text is '$got', expected $want"
echo "PASS: clicks on the screen keyboard typed กา"
