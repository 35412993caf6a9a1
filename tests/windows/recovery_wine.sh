#!/usr/bin/env bash
# quenraeditth.exe under Wine: unsaved text survives the end of the Windows process and comes
# back at the next start after "Recover unsaved text?" is answered Yes.  A kill (TerminateProcess
# as taskkill /F does, or SIGKILL to the process) leaves what the record held; a taskkill
# without /F (WM_CLOSE from outside) and the end of the session (WM_QUERYENDSESSION and
# WM_ENDSESSION, sent by wineboot --end-session) end the editor without a question, with the
# record brought up to date first.
# Usage: recovery_wine.sh PATH_TO_quenraeditth.exe   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"

new_work_dir
exe=$1
records="$windows_user/AppData/Local/quenraeditth/recovery"
# record_text: the text the record stands for, in UTF-8 as hexadecimal bytes ("" while there is
# no record, or more than one).  Entries cut short at the end are left out, as reading the
# record does; checksums are not looked at.  Only untitled texts are recorded here.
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
    if kind == 1:  # a snapshot chunk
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
record_holds() { [ "$(record_text)" = "$1" ]; }

launch() {
  start_editor "$exe"
  main=$(main_window) || fail "main window did not appear"
}
ended_now() {
  wait_for_exit "$app_pid" || fail "$1 did not end the editor"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
# recovered WANT WHAT: a new start offers the text, Yes (Enter) brings it back as WANT.
recovered() {
  launch
  local question got
  question=$(wait_for_window "^confirm$") || fail "$2: the next start offered nothing"
  focus "$question"
  xdotool key Return
  wait_for_no_window "^confirm$" || fail "$2: Enter left the recovery question up"
  focus "$main"
  got=$(copied_hex "$main")
  [ "$got" = "$1" ] || fail "$2: recovered '$got', expected '$1'"
  echo "PASS: $2: the text came back at the next start ($got)"
}

# --- a kill: pasted Thai and Japanese lines and romanized typing, once the record holds them ---
launch
focus "$main"
set_clipboard $'ภาษาไทย\n日本語\n'
xdotool key --delay 80 ctrl+v
xdotool type --delay 60 "kaa"
want="$(printf 'ภาษาไทย\n日本語\n' | od -An -tx1 | tr -d ' \n')e0b884e0b8b1"
eventually record_holds "$want" || fail "the record stands for '$(record_text)', expected $want"
kill -KILL "$app_pid"
ended_now "SIGKILL"
recovered "$want" "killed"

# --- taskkill without /F, then the end of the session: each comes with the last key still
# unrecorded for all the test knows (the text is read back, then the request follows at once) ---
for request in taskkill end-session; do
  focus "$main"
  xdotool key --delay 80 ctrl+End
  xdotool type --delay 60 "m "
  want="${want}e0b8a1"
  got=$(copied_hex "$main")
  [ "$got" = "$want" ] || fail "$request: typing gave '$got', expected $want"
  case $request in
    taskkill) wine taskkill /IM quenraeditth.exe >>"$log" 2>&1 || fail "taskkill failed" ;;
    end-session) wineboot --end-session >>"$log" 2>&1 </dev/null || fail "wineboot --end-session failed" ;;
  esac
  ended_now "$request"
  no_window "^confirm$" || fail "$request: a question came up"
  recovered "$want" "$request"
done
