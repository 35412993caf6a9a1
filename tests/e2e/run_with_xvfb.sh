#!/usr/bin/env bash
# Runs a command under a private Xvfb server and tears it down afterwards.
# Usage: run_with_xvfb.sh COMMAND [ARGS...]
#
# Everything the command could share with another run is its own, so that any number of runs go
# at once: the X server (and with it the clipboard and the keyboard focus), the temporary folder
# and the runtime folder.  No session bus is inherited: a script that reads the accessibility
# tree starts a private one (with_a11y_bus in e2e_lib.sh).  The per-user folders follow HOME,
# which each script sets to a scratch folder of its own for the editor.
set -euo pipefail

scratch=$(mktemp -d)
dispfile="$scratch/display"
mkdir -m 700 "$scratch/tmp" "$scratch/runtime"
# Xvfb picks a free display itself and reports its number, so parallel runs never collide.
# -noreset: the readiness probe below must not make the server reset under the program.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dispfile" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
# The polls below end as soon as the server is up; the counts only bound a server that never is.
for _ in $(seq 1 600); do
  [ -s "$dispfile" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
[ -s "$dispfile" ] || { echo "Xvfb did not report a display" >&2; exit 1; }
display=":$(tr -d '[:space:]' <"$dispfile")"

export DISPLAY="$display"
for _ in $(seq 1 600); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }

unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME \
  XDG_STATE_HOME
export TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/runtime"
"$@"
