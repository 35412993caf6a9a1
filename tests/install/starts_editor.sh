#!/usr/bin/env bash
# Starts the editor with the given command, as a user would, and passes when its main window
# appears on the X server and the editor is still running a moment later; then ends it.
# Usage: starts_editor.sh COMMAND [ARGS...]   (DISPLAY must be set; the command may build first)
set -euo pipefail

work=$(mktemp -d)
log="$work/launch.log"
# Its own session, so that ending it reaches whatever the command has become or started.
HOME="$work" setsid "$@" >"$log" 2>&1 </dev/null &
pid=$!
cleanup() {
  kill -TERM -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $1"
  cat "$log"
  exit 1
}

# A build may run first; the window then follows within seconds.
win=""
for _ in $(seq 1 3000); do
  kill -0 "$pid" 2>/dev/null || fail "the command ended before a window appeared"
  win=$(xdotool search --onlyvisible --name " - Quenra Thai Editor Ver 1\.0" 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no editor window appeared"

# Docks match a window to its desktop entry by the window's class, so it must be the entry's name.
class=$(xprop -id "$win" WM_CLASS)
case "$class" in
  *'"quenraeditth"'*) ;;
  *) fail "window class is $class, not that of quenraeditth.desktop" ;;
esac

sleep 1
kill -0 "$pid" 2>/dev/null || fail "the editor ended after showing its window"
echo "PASS: the editor's window appeared: $(xdotool getwindowname "$win"), $class"
