# shellcheck shell=bash
# Helpers shared by the real-window scripts.  Source it, do not run it:
#   source "$(dirname "$0")/e2e_lib.sh"
# Every helper needs xdotool (and clipboard_hex xclip) and a DISPLAY.

# Makes the scratch folder $work (the editor's HOME) with the editor's output in $log, removed
# with the editor stopped when the script exits.  start_editor calls it when $work is not set
# yet; call it first to put files in $work before the editor starts.
new_work_dir() {
  work=$(mktemp -d)
  log="$work/app.log"
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  if [ -n "${app_pid:-}" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# start_editor BINARY [ARGS...]: copies BINARY into $work and starts it there in the background
# with HOME=$work and ARGS on its command line; its process id goes to $app_pid.
start_editor() {
  [ -n "${work:-}" ] || new_work_dir
  cp "$1" "$work/quenraeditth"
  HOME="$work" "$work/quenraeditth" "${@:2}" >"$log" 2>&1 &
  app_pid=$!
}

# fail MESSAGE...: reports the failure with the editor's output and ends the script.
fail() { echo "FAIL: $*"; cat "$log"; exit 1; }

# wait_for_window NAME_REGEX: prints the id of the first visible window whose title matches,
# waiting up to 10 seconds for it to appear; fails when none does.
wait_for_window() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# click WINDOW X Y [PAUSE]: a mouse click at a point of a window, in the window's own pixels,
# then a pause of PAUSE seconds (0.2 unless given).
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep "${4:-0.2}"
}

# The system clipboard's text as lowercase hexadecimal bytes, with no spaces.
clipboard_hex() { xclip -o -selection clipboard | od -An -tx1 | tr -d ' \n'; }

# close_box WINDOW: what a window manager does when the user clicks the window's close box: a
# WM_DELETE_WINDOW client message (Xvfb runs no window manager).  Fails unless the window asks
# for that message in its WM_PROTOCOLS, as a window manager would otherwise kill the client.
# Needs python3-xlib, which only the system's own python3 sees.
close_box() {
  local py=/usr/bin/python3
  [ -x "$py" ] || py=python3
  "$py" - "$1" <<'PYTHON'
import sys
from Xlib import X, display, protocol

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
delete = d.intern_atom("WM_DELETE_WINDOW")
if delete not in (window.get_wm_protocols() or []):
    sys.exit("the window does not take WM_DELETE_WINDOW")
message = protocol.event.ClientMessage(
    window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
d.flush()
PYTHON
}
