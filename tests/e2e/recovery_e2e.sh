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
bytes() { file_hex "$1"; }
record_count() { find "$records" -maxdepth 1 -name '*.qrec' 2>/dev/null | wc -l; }
# record_text: the text the record in the folder stands for, in UTF-8 as hexadecimal bytes (""
# while there is no record, or more than one).  Entries cut short at the end are left out, as
# reading the record does; checksums are not looked at.
record_text() {
  local py=/usr/bin/python3
  [ -x "$py" ] || py=python3
  "$py" - "$records" <<'PYTHON'
import glob, struct, sys, zlib

paths = glob.glob(sys.argv[1] + "/*.qrec")
if len(paths) != 1:
    sys.exit(0)
try:
    data = open(paths[0], "rb").read()
except OSError:  # replaced by a new base meanwhile
    sys.exit(0)
text, at = b"", 16  # the header: magic, version, checksum
while at + 5 <= len(data):
    kind, length = data[at], struct.unpack_from("<I", data, at + 1)[0]
    if at + 5 + length + 4 > len(data):
        break
    payload = data[at + 5 : at + 5 + length]
    at += 5 + length + 4
    if kind == 6:  # a file base: the text of the file named, read as it was (the files opened
        # here: UTF-8 or UTF-16, short lines); size, time, checksum, layout, units, path length
        layout = struct.unpack_from("<I", payload, 20)[0]
        path = payload[36:].decode("utf-16-le")
        raw = open(path, "rb").read()
        codec = {0: "utf-8", 3: "utf-16-le", 4: "utf-16-be"}[layout & 0xFF]
        decoded = raw.decode(codec, "replace")
        if layout & 0x100:
            decoded = decoded[1:]
        for end in ("\r\n", "\n", "\r"):
            decoded = decoded.replace(end, "\u2029")
        text = decoded.encode("utf-16-le", "surrogatepass")
    elif kind == 1:  # a snapshot chunk
        text += payload
    elif kind == 5:  # a packed chunk: the number of units, then the units as one zlib stream
        text += zlib.decompress(payload[4:])
    elif kind == 3:  # an edit: position, units removed, units inserted (UTF-16LE)
        position, removed = struct.unpack_from("<QQ", payload)
        text = text[: 2 * position] + payload[16:] + text[2 * (position + removed) :]
units = text.decode("utf-16-le", "surrogatepass").replace("\u2029", "\n")
print(units.encode("utf-8", "surrogatepass").hex())
PYTHON
}

launch() {
  start_editor "$binary" "$@"
  main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "main window did not appear"
}
focus_main() { focus "$main"; }
# crash CONDITION ARGS...: kills the editor with SIGKILL once CONDITION holds for its record.
# A record's entries reach the system as the editor makes them, so what the record holds then
# is what a kill leaves.
record_holds() { [ "$(record_text)" = "$1" ]; }  # HEX: the record stands for that text
record_differs() { local t; t=$(record_text); [ -n "$t" ] && [ "$t" != "$1" ]; }  # from HEX
crash() {
  eventually "$@" || fail "the record in $records stands for '$(record_text)' ($*)"
  kill -9 "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
# answer KEY: the start-up question comes up and gets KEY.
answer() {
  local q
  q=$(wait_for_window "^confirm$") || fail "the recovery question did not appear"
  focus "$q"
  xdotool key "$1"
  wait_for_no_window "^confirm$" || fail "$1 left the recovery question up"
}
# The whole text through the clipboard (not empty).
text_hex() {
  focus_main
  copied_hex "$main"
}
# text_is_empty: Ctrl+A, Ctrl+C copies nothing from an empty text.  That nothing is copied
# cannot be awaited: a copy has two seconds to come, far longer than two keys take.
text_is_empty() {
  local marker
  marker=$(printf '%s' "$e2e_clipboard_marker" | hex)
  set_clipboard "$e2e_clipboard_marker"
  focus_main
  xdotool key --delay 80 ctrl+a ctrl+c
  copied() { [ "$(clipboard_hex)" != "$marker" ]; }
  ! e2e_wait_seconds=2 eventually copied
}

# --- a new document: pasted lines and romanized typing, killed, recovered with Yes ---
launch
focus_main
set_clipboard $'line one\n\xe0\xb8\x9a\xe0\xb8\xa3\n'
xdotool key --delay 80 ctrl+v
xdotool type --delay 60 "kaa"
want="$(printf 'line one\n\xe0\xb8\x9a\xe0\xb8\xa3\n' | hex)e0b884e0b8b1"
crash record_holds "$want"
launch
answer Return
got=$(text_hex)
[ "$got" = "$want" ] || fail "recovered '$got', expected '$want'"
echo "PASS: a never-saved document came back after kill -9 ($got)"

# --- the same with No: the record goes, the text with it ---
crash record_holds "$want"  # the recovered text is modified, so it has a record again
launch
answer Escape
text_is_empty || fail "after No the editor shows '$(clipboard_hex)'"
no_record() { [ "$(record_count)" -eq 0 ]; }
eventually no_record || fail "after No a record is left: $(ls "$records")"
echo "PASS: No removed the record"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

# --- an opened file: recovered with its name and encoding, so over write save writes it ---
file="$work/note.txt"
printf 'abc' >"$file"
launch "$file"
focus_main
xdotool type --delay 60 "k "
crash record_holds e0b884616263
launch
answer Return
focus_main
xdotool key --delay 120 alt+f v
wait_for_file_hex "$file" e0b884616263
echo "PASS: an opened file came back with its name and encoding ($(bytes "$file"))"

# --- a record cut short: an earlier state of the text, never a half-applied one ---
focus_main
xdotool type --delay 60 "m "
crash record_holds e0b884e0b8a1616263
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
crash record_differs "$got"  # the text recovered, with MO MA typed into it
rec=$(find "$records" -maxdepth 1 -name '*.qrec' | head -n1)
printf '\xff\xff\xff\xff' | dd of="$rec" bs=1 seek=30 conv=notrunc 2>/dev/null
launch
error=$(wait_for_window "^ERROR$") || fail "no message about the damaged record"
focus "$error"
xdotool key Return
wait_for_no_window "^ERROR$" || fail "Return left the message up"
ls "$records"/*.damaged >/dev/null 2>&1 || fail "the damaged record was not kept aside"
[ "$(record_count)" -eq 0 ] || fail "the damaged record is still offered"
text_is_empty || fail "after a damaged record the editor shows '$(clipboard_hex)'"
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
  wait_for_exit "$app_pid" || fail "SIG$sig did not end the editor"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  want="${want}${letter}"
  launch
  answer Return
  got=$(text_hex)
  [ "$got" = "$want" ] || fail "after SIG$sig recovered '$got', expected '$want'"
  echo "PASS: SIG$sig kept the text for the next start ($got)"
done
