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
    # The editor ends on SIGTERM; one still running five seconds later is killed outright.
    kill "$app_pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$app_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$app_pid" 2>/dev/null || true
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

# with_a11y_bus "$@": the first step of a script that reads the editor's window through its
# accessibility tree.  Runs the script again inside a private D-Bus session, with a private
# runtime folder, and exits with its status; in that run it returns, with Qt's accessibility
# bridge switched on for the editor started later.  The accessibility bus (at-spi-bus-launcher)
# and its registry start on demand from the session bus and end with it; what the buses log is
# shown only when the script fails.
with_a11y_bus() {
  if [ -n "${QUENRA_E2E_A11Y_BUS:-}" ]; then
    exec 1>&4 2>&3 3>&- 4>&-  # the script's own output goes where the caller's did
    # The accessibility bus is there before the editor starts, as in a desktop session.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null || { echo "FAIL: the accessibility bus did not start"; exit 1; }
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    return 0
  fi
  local runtime rc=0
  runtime=$(mktemp -d)
  QUENRA_E2E_A11Y_BUS=1 XDG_RUNTIME_DIR="$runtime" \
    dbus-run-session -- bash "$0" "$@" 3>&2 4>&1 >"$runtime/bus.log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "The D-Bus session and accessibility buses logged:"
    cat "$runtime/bus.log"
  fi
  rm -rf "$runtime"
  exit "$rc"
}

# a11y ARGS...: tests/e2e/a11y_tree.py on the editor's window (see there), e.g.
#   a11y status "$app_pid" "SJIS  $file"      a11y keys "$app_pid" file exit
a11y() {
  local py=/usr/bin/python3
  [ -x "$py" ] || py=python3
  "$py" "$(dirname "${BASH_SOURCE[0]}")/a11y_tree.py" "$@"
}

# save_window_writes PATH: in the save window, which the caller has just asked for, types PATH
# as the file name and presses Output, then waits up to 5 seconds for the file to have bytes.
# Fails when the window does not come up.
save_window_writes() {
  local window
  window=$(wait_for_window "^Save File$") || fail "the save window did not appear"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.2
  click "$window" 140 26   # the file name box
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  click "$window" 136 219  # Output
  for _ in $(seq 1 50); do [ -s "$1" ] && break; sleep 0.1; done
}
