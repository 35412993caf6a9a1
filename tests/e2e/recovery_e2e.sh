#!/usr/bin/env bash
# Crash recovery on the real editor: text typed and pasted into a new document and into an
# opened file survives a kill -9 and comes back, byte for byte, after "Recover unsaved text?"
# is answered Yes; No removes the record; a record cut short gives back an earlier state of the
# text, and a damaged one is refused with a message and kept aside.  SIGTERM, SIGHUP and SIGINT
# end the editor at once, its record brought up to date first.
# Usage: recovery_e2e.sh PATH_TO_quenraeditth   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

new_work_dir
binary="$1"
records="$work/.local/share/quenraeditth/recovery"
hex() { od -An -tx1 | tr -d ' \n'; }
bytes() { od -An -tx1 "$1" | tr -d ' \n'; }
record_count() { find "$records" -maxdepth 1 -name '*.qrec' 2>/dev/null | wc -l; }

launch() {
  start_editor "$binary" "$@"
  main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
}
focus_main() {
  xdotool windowfocus --sync "$main"
  sleep 0.3
}
# Waits for the record to reach the disk (within a second of the last edit), then kills.
crash() {
  sleep 1.5
  [ "$(record_count)" -ge 1 ] || fail "no recovery record in $records"
  kill -9 "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
# answer KEY: the start-up question comes up and gets KEY.
answer() {
  local q
  q=$(wait_for_window "^confirm$") || fail "the recovery question did not appear"
  xdotool windowfocus --sync "$q" 2>/dev/null || true
  sleep 0.2
  xdotool key "$1"
  sleep 0.5
}
# The whole text through the clipboard; "-" when the text is empty (the clipboard keeps a mark).
text_hex() {
  printf 'MARK' | xclip -selection clipboard >/dev/null 2>&1
  sleep 0.2
  focus_main
  xdotool key --delay 80 ctrl+a ctrl+c
  sleep 0.3
  local got
  got=$(clipboard_hex)
  [ "$got" = "4d41524b" ] && got="-"
  echo "$got"
}

# --- a new document: pasted lines and romanized typing, killed, recovered with Yes ---
launch
focus_main
printf 'line one\n\xe0\xb8\x9a\xe0\xb8\xa3\n' | xclip -selection clipboard
xdotool key --delay 80 ctrl+v
xdotool type --delay 60 "kaa"
crash
want="$(printf 'line one\n\xe0\xb8\x9a\xe0\xb8\xa3\n' | hex)e0b884e0b8b1"
launch
answer Return
got=$(text_hex)
[ "$got" = "$want" ] || fail "recovered '$got', expected '$want'"
echo "PASS: a never-saved document came back after kill -9 ($got)"

# --- the same with No: the record goes, the text with it ---
crash  # the recovered text is modified, so it has a record again
launch
answer Escape
got=$(text_hex)
[ "$got" = "-" ] || fail "after No the editor shows '$got'"
sleep 0.5
[ "$(record_count)" -eq 0 ] || fail "after No a record is left: $(ls "$records")"
echo "PASS: No removed the record"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

# --- an opened file: recovered with its name and encoding, so over write save writes it ---
file="$work/note.txt"
printf 'abc' >"$file"
launch "$file"
focus_main
xdotool type --delay 60 "k "
crash
launch
answer Return
focus_main
xdotool key --delay 120 alt+f v
want="e0b884616263"
for _ in $(seq 1 50); do [ "$(bytes "$file")" = "$want" ] && break; sleep 0.1; done
[ "$(bytes "$file")" = "$want" ] || fail "over write save after recovery left $(bytes "$file")"
echo "PASS: an opened file came back with its name and encoding ($(bytes "$file"))"

# --- a record cut short: an earlier state of the text, never a half-applied one ---
focus_main
xdotool type --delay 60 "m "
crash
rec=$(find "$records" -maxdepth 1 -name '*.qrec' | head -n1)
size=$(stat -c %s "$rec")
truncate -s $((size - 3)) "$rec"
launch
answer Return
got=$(text_hex)
case "$got" in
  e0b884616263 | e0b884e0b8a1616263) ;;  # before or after the last edit
  *) fail "a cut record gave '$got'" ;;
esac
echo "PASS: a record cut short gave an earlier state ($got)"

# --- a damaged record: refused with a message, kept aside, the editor starts normally ---
focus_main
xdotool type --delay 60 "m "
crash
rec=$(find "$records" -maxdepth 1 -name '*.qrec' | head -n1)
printf '\xff\xff\xff\xff' | dd of="$rec" bs=1 seek=30 conv=notrunc 2>/dev/null
launch
error=$(wait_for_window "^ERROR$") || fail "no message about the damaged record"
xdotool windowfocus --sync "$error" 2>/dev/null || true
xdotool key Return
sleep 0.5
ls "$records"/*.damaged >/dev/null 2>&1 || fail "the damaged record was not kept aside"
[ "$(record_count)" -eq 0 ] || fail "the damaged record is still offered"
got=$(text_hex)
[ "$got" = "-" ] || fail "after a damaged record the editor shows '$got'"
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
echo "PASS: a damaged record was refused and kept aside"

# --- termination requests: the record is brought up to date at once, and the editor ends ---
want=""
# Alternate keys: a key pressed again right after its own letter would cycle that letter.
for step in TERM:k:e0b884 HUP:m:e0b8a1 INT:k:e0b884; do
  IFS=: read -r sig key letter <<<"$step"
  focus_main
  xdotool type --delay 60 "$key "
  kill -s "$sig" "$app_pid"  # no pause: the request itself must write what is pending
  for _ in $(seq 1 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "SIG$sig did not end the editor"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  want="${want}${letter}"
  launch
  answer Return
  got=$(text_hex)
  [ "$got" = "$want" ] || fail "after SIG$sig recovered '$got', expected '$want'"
  echo "PASS: SIG$sig kept the text for the next start ($got)"
done
