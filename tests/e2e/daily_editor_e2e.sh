#!/usr/bin/env bash
# The daily editor's menus and tools on a real X server: the file menu reads from new to exit in
# groups; cut, copy and paste from the edit menu go through the system clipboard; a Thai list
# sorted from the text tools comes out in Thai dictionary order under a Japanese locale; the
# romanized keymap comes up without taking the keyboard from the text; "new window" starts a
# second editor with a recovery record of its own.
# Usage: daily_editor_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
with_a11y_bus "$@"

new_work_dir
# The editor under a Japanese locale, built into the scratch folder where the system has none.
locale_env=(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  mkdir -p "$work/locale"
  if localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >/dev/null 2>&1 ||
    [ -d "$work/locale/ja_JP.UTF-8" ]; then
    locale_env+=(LOCPATH="$work/locale")
  else
    echo "NOTE: no ja_JP.UTF-8 locale could be made; the editor runs with LANG set only"
  fi
fi
cp "$1" "$work/quenraeditth"
env HOME="$work" "${locale_env[@]}" "$work/quenraeditth" >"$log" 2>&1 &
app_pid=$!
second_pid=""
records="$work/.local/share/quenraeditth/recovery"
cleanup_second() {
  if [ -n "$second_pid" ]; then kill "$second_pid" 2>/dev/null || true; fi
  e2e_cleanup
}
trap cleanup_second EXIT

keys() { xdotool key --delay 80 "$@"; }
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
# press MENU ITEM...: a menu entry's action through the accessibility tree (the entries with a
# shortcut report that, not their access key).
press() { a11y press "$app_pid" "$@" || fail "could not press $*"; }
# menu MENU ITEM...: the keys that reach a menu entry, from the access keys the window shows.
menu() {
  local letters
  letters=$(a11y keys "$app_pid" "$@") || fail "no menu entry $*"
  # shellcheck disable=SC2086
  keys alt+${letters%% *} ${letters#* }
}

main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
focus "$main"
keys alt+n  # no built-in input method: the keys type what they say

# 1. The file menu from top to bottom.
got=$(a11y items "$app_pid" file | paste -sd'|')
want="new|new window|-|open text file(UTF-8/UTF16/SJIS/EUC)|recent files|reopen with encoding"
want+="|insert text file(UTF-8/UTF16/SJIS/EUC)|-|save file(UTF-8/SJIS/EUC)"
want+="|over write save file(UTF-8/SJIS/EUC)|-|save Unicode number HTML &#99;tag(ASCII)"
want+="|save Unicode number language C 0x*(ASCII)|export to PDF|print|-|open text file(TIS-620)|-|exit"
[ "$got" = "$want" ] || fail "the file menu reads '$got', expected '$want'"
echo "PASS: the file menu reads new ... exit in groups"

# 2. Cut, copy and paste from the edit menu, through the system clipboard.  The menu shows the
# keys Memo1 answers itself; the entries are pressed as assistive technology presses them.
xdotool type --delay 40 "abc def"
press edit "select all"
set_clipboard "$e2e_clipboard_marker"
press edit copy
copied() { [ "$(clipboard_hex)" = "$(hex "abc def")" ]; }
wait_until "edit > copy to put the text on the clipboard" copied
set_clipboard "XY"
press edit paste
press edit "select all"
press edit cut
cut_xy() { [ "$(clipboard_hex)" = "$(hex "XY")" ]; }
wait_until "edit > cut to put the pasted text on the clipboard" cut_xy
press edit paste
press edit paste
got=$(copied_hex "$main")
[ "$got" = "$(hex "XYXY")" ] || fail "after cut and two pastes the text is '$got'"
echo "PASS: edit > cut, copy and paste go through the system clipboard"

# 3. A Thai list sorted in dictionary order (ICU's collator for Thai, checked against ICU): the
# leading vowels เ and ไ stand after their consonant, not at the end as in code order.
press edit "select all"
set_clipboard "$(printf 'ไก่\nเกม\nกร\nคน\nขา\nกา')"
press edit paste
menu edit "text tools" "sort lines (Thai order)"
got=$(copied_hex "$main")
want=$(hex "$(printf 'กร\nกา\nเกม\nไก่\nขา\nคน')")
[ "$got" = "$want" ] || fail "sorted under ja_JP.UTF-8: '$got', expected '$want'"
echo "PASS: sort lines gives Thai dictionary order under LANG=ja_JP.UTF-8"

# 4. The romanized keymap comes up and is clicked, and the keys still go into the text.
press edit "select all"
xdotool key Delete
menu help "romanized keymap"
keymap=$(wait_for_window "^Thai romanized input keymap$") || fail "the keymap did not open"
xdotool type --delay 40 "k1"
click "$keymap" 300 100
xdotool type --delay 40 "k2"
wait_until "the keyboard focus to stay on the main window" has_focus "$main"
got=$(copied_hex "$main")
[ "$got" = "$(hex "k1k2")" ] || fail "with the keymap up the text is '$got', expected 'k1k2'"
echo "PASS: the keymap leaves the keyboard in the text"

# 5. New window: a second editor, empty, with a recovery record of its own.
record_count() { find "$records" -maxdepth 1 -name '*.qrec' 2>/dev/null | wc -l; }
records_are() { [ "$(record_count)" -eq "$1" ]; }
wait_until "the first editor's recovery record" records_are 1
keys ctrl+shift+n
two_windows() {
  [ "$(xdotool search --onlyvisible --name " - Quenra Thai Editor Ver 1\.0" 2>/dev/null | wc -l)" -eq 2 ]
}
wait_until "a second editor window" two_windows
second=$(xdotool search --onlyvisible --name " - Quenra Thai Editor Ver 1\.0" | grep -vx "$main" | head -n1)
second_pid=$(xdotool getwindowpid "$second")
[ -n "$second_pid" ] && [ "$second_pid" != "$app_pid" ] || fail "the new window is no process of its own"
focus "$second"
keys alt+n
xdotool type --delay 40 "w2"
wait_until "a recovery record for each editor" records_are 2
names=$(find "$records" -maxdepth 1 -name '*.qrec' -printf '%f\n' | sort -u | wc -l)
[ "$names" -eq 2 ] || fail "the two editors share a recovery record"
# It started empty: what it holds is what was typed there.
got=$(copied_hex "$second")
[ "$got" = "$(hex "w2")" ] || fail "the new window's text is '$got', expected 'w2'"
focus "$main"
got=$(copied_hex "$main")
[ "$got" = "$(hex "k1k2")" ] || fail "the first window's text became '$got'"
kill "$second_pid"
wait_until "the second editor to end" ended "$second_pid"
second_pid=""
echo "PASS: new window starts a second editor with its own recovery record"
