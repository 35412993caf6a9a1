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

# fail MESSAGE...: reports the failure with the editor's output and ends the script (or the
# command substitution it runs in, whose caller then fails too).  To stderr, so that a failure
# inside $(...) is seen all the same.
fail() {
  {
    echo "FAIL: $*"
    [ -n "${log:-}" ] && [ -f "$log" ] && cat "$log"
  } >&2
  exit 1
}

# Every wait below polls for its condition and gives up after this many seconds: far more than
# an idle machine needs, so that a loaded one (tests run in parallel, each on its own X server)
# still passes, while a fault fails in bounded time.
e2e_wait_seconds="${QUENRA_E2E_WAIT_SECONDS:-60}"

# eventually COMMAND [ARGS...]: runs COMMAND until it succeeds; false when it has not within
# $e2e_wait_seconds.
eventually() {
  local deadline=$((SECONDS + e2e_wait_seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# wait_until WHAT COMMAND [ARGS...]: eventually COMMAND, or a failure naming WHAT.
wait_until() {
  local what=$1
  shift
  eventually "$@" || fail "waited ${e2e_wait_seconds} s for $what"
}

# visible_window NAME_REGEX: prints the id of the first visible window whose title matches;
# false when there is none.
visible_window() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
  [ -n "$id" ] && echo "$id"
}

# wait_for_window NAME_REGEX: prints the id of the first visible window whose title matches,
# waiting up to $e2e_wait_seconds for it to appear; false when none does.
wait_for_window() { eventually visible_window "$1"; }

# no_window NAME_REGEX: no visible window's title matches.
no_window() { ! visible_window "$1" >/dev/null; }

# wait_for_no_window NAME_REGEX: waits until no visible window's title matches; false when one
# still does after $e2e_wait_seconds.
wait_for_no_window() { eventually no_window "$1"; }

# has_focus WINDOW: the X server's keyboard focus is on WINDOW.  Keys sent after that reach it,
# as the editor takes its events in the order the server sends them.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ]; }

# focus WINDOW: gives WINDOW the keyboard focus and waits until it has it.
focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  wait_until "the keyboard focus on window $1 ($(xdotool getwindowname "$1" 2>/dev/null || true))" \
    has_focus "$1"
}

# wait_for_focused_window NAME_REGEX: the id of the window with that title once it is visible
# and has the keyboard focus (as the editor gives it to a window it opens); fails otherwise.
wait_for_focused_window() {
  local id
  id=$(wait_for_window "$1") || fail "no window titled '$1' appeared"
  wait_until "the keyboard focus on the window titled '$1'" has_focus "$id"
  echo "$id"
}

# wait_for_exit PID: waits until the process has ended; false when it still runs after
# $e2e_wait_seconds.
ended() { ! kill -0 "$1" 2>/dev/null; }
wait_for_exit() { eventually ended "$1"; }

# file_hex PATH: the file's bytes as lowercase hexadecimal, with no spaces ("" when it is missing).
file_hex() { od -An -tx1 "$1" 2>/dev/null | tr -d ' \n'; }

# wait_for_file_hex PATH HEX: waits until the file holds exactly those bytes; fails otherwise,
# saying what it holds.
file_holds() { [ "$(file_hex "$1")" = "$2" ]; }
wait_for_file_hex() {
  eventually file_holds "$1" "$2" ||
    fail "waited ${e2e_wait_seconds} s for $1 to hold $2; it holds $(file_hex "$1")"
}

# click WINDOW X Y: a mouse click at a point of a window, in the window's own pixels.  The editor
# takes the click before any key sent after it, in the order the server sends them.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The system clipboard's text as lowercase hexadecimal bytes, with no spaces.
# Empty while nobody holds the clipboard.
clipboard_hex() { { xclip -o -selection clipboard 2>/dev/null || true; } | od -An -tx1 | tr -d ' \n'; }

# set_clipboard TEXT: puts TEXT on the clipboard (xclip keeps it there from the background)
# and waits until the clipboard reads it.
set_clipboard() {
  local want
  want=$(printf '%s' "$1" | od -An -tx1 | tr -d ' \n')
  printf '%s' "$1" | xclip -selection clipboard >/dev/null 2>&1
  clipboard_is() { [ "$(clipboard_hex)" = "$want" ]; }
  wait_until "the clipboard to hold '$1'" clipboard_is
}

# A text on the clipboard before a copy, so that a copy not made yet cannot pass for one made.
e2e_clipboard_marker="quenra-e2e-clipboard-marker"

# copied_selection_hex WINDOW: what Ctrl+C in WINDOW copies, as hexadecimal bytes, once
# WINDOW has the keyboard focus (it is not given it: the caller, or the editor, does that);
# waits for the copy.
copied_selection_hex() {
  local marker
  marker=$(printf '%s' "$e2e_clipboard_marker" | od -An -tx1 | tr -d ' \n')
  set_clipboard "$e2e_clipboard_marker"
  wait_until "the keyboard focus on window $1 before Ctrl+C" has_focus "$1"
  xdotool key ctrl+c
  clipboard_changed() { [ "$(clipboard_hex)" != "$marker" ]; }
  wait_until "what Ctrl+C in window $1 copies on the clipboard" clipboard_changed
  clipboard_hex
}

# copied_hex WINDOW: the editor's whole text, copied with Ctrl+A, Ctrl+C in WINDOW, as
# hexadecimal bytes, once WINDOW has the keyboard focus; waits for the copy.
copied_hex() {
  wait_until "the keyboard focus on window $1 before Ctrl+A" has_focus "$1"
  xdotool key ctrl+a
  copied_selection_hex "$1"
}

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
# as the file name and presses Output, then waits for the file to have bytes and the window to
# close.  Fails when the window does not come up, the file stays empty or the window stays.
save_window_writes() {
  local window
  window=$(wait_for_window "^Save File$") || fail "the save window did not appear"
  focus "$window"
  click "$window" 140 26   # the file name box
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  click "$window" 136 219  # Output
  has_bytes() { [ -s "$1" ]; }
  wait_until "the save window to write $1" has_bytes "$1"
  wait_for_no_window "^Save File$" || fail "the save window stayed up after writing $1"
}
