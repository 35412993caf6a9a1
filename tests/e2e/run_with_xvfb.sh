#!/usr/bin/env bash
# Runs a command under a private Xvfb server and tears it down afterwards.
# Usage: run_with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail

# Xvfb picks a free display itself and reports its number, so parallel runs never collide.
# -noreset: the readiness probe below must not make the server reset under the program.
dispfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dispfile" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$dispfile"' EXIT
for _ in $(seq 1 100); do
  [ -s "$dispfile" ] && break
  sleep 0.1
done
[ -s "$dispfile" ] || { echo "Xvfb did not report a display" >&2; exit 1; }
display=":$(tr -d '[:space:]' <"$dispfile")"

export DISPLAY="$display"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }

unset QT_QPA_PLATFORM
"$@"
