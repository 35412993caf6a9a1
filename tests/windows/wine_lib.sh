# shellcheck shell=bash
# Helpers for the real-window tests of quenraeditth.exe under Wine.  Source it, do not run it:
#   source "$(dirname "$0")/wine_lib.sh"
# The helpers of tests/e2e/e2e_lib.sh (waits, focus, clipboard, close box, file bytes) are all
# here; what differs is the scratch folder, which holds a Wine prefix of the test's own (its
# registry, its start menu, its wineserver), and the editor, which runs under Wine.  Needs a
# DISPLAY (tests/e2e/run_with_xvfb.sh), Wine, xdotool and xclip.

# shellcheck source=SCRIPTDIR/../e2e/e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_lib.sh"

# A Windows program takes longer to come up under Wine than the Linux editor does.
e2e_wait_seconds="${QUENRA_E2E_WAIT_SECONDS:-90}"

# Makes the scratch folder $work with HOME, a fresh Wine prefix and the editor's output in $log,
# all removed, with the editor and the prefix's wineserver stopped, when the script exits.
# start_editor calls it when $work is not set yet; call it first to put files in $work.
new_work_dir() {
  work=$(mktemp -d)
  log="$work/app.log"
  trap e2e_cleanup EXIT
  # A timeout ends the script with SIGTERM: the cleanup runs all the same.
  trap "exit 143" TERM
  export HOME="$work/home"
  mkdir -p "$HOME/Desktop"
  # No first-run installers (Mono, Gecko), and no menu entries made on the host for the
  # prefix's start menu.
  export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  wineboot --init </dev/null >"$work/wineboot.log" 2>&1 || fail "wineboot --init failed"
  wine_user=$(basename "$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 \
    ! -name Public | head -n1)")
  windows_user="$WINEPREFIX/drive_c/users/$wine_user"
}

e2e_cleanup() {
  if [ -n "${app_pid:-}" ]; then
    kill -KILL "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  # Only this test's own prefix: its server and every program still running in it.
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
  rm -rf "$work"
}

# start_editor EXE [ARGS...]: copies EXE with thai.dll and thbrk.tri from its folder into
# $work/app and starts it there under Wine in the background with ARGS on its command line.
# Wine's loader becomes the Windows process itself, so $app_pid is that process.
start_editor() {
  [ -n "${work:-}" ] || new_work_dir
  mkdir -p "$work/app"
  local from
  from=$(dirname "$1")
  cp "$1" "$work/app/quenraeditth.exe"
  cp "$from/thai.dll" "$from/thbrk.tri" "$work/app/"
  wine "$work/app/quenraeditth.exe" "${@:2}" >>"$log" 2>&1 &
  app_pid=$!
}

# windows_path PATH: the path as Wine's programs see it, on drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# main_window: waits for the editor's main window and prints its id.
main_window() { wait_for_window " - Quenra Thai Editor Ver 1\.0"; }

# paste_into_box: replaces the text of the box that has the keyboard focus with TEXT, through
# the clipboard (xdotool cannot type text outside ASCII into a Windows program).
paste_into_box() {
  set_clipboard "$1"
  xdotool key --delay 80 ctrl+a ctrl+v
}

# menu ACCESS_KEY ITEM_KEY: opens a menu of the bar by its Alt access key, waits for it to show
# (a menu is a window of its own under Wine, named for the program), then chooses the item by
# its access key.  A key sent before the menu is up would go to the text instead.
menu() {
  xdotool key --delay 80 "alt+$1"
  wait_for_window "^quenraeditth$" >/dev/null || fail "Alt+${1^^} opened no menu"
  xdotool key --delay 80 "$2"
}

# client_click WINDOW WIDTH HEIGHT X Y: a click at a point of a window's client area (WIDTH x
# HEIGHT pixels).  Wine draws the frame and caption of a tool window itself, inside the X
# window: the borders are as wide on the left, the right and at the bottom, the caption adds
# to the top.
client_click() {
  local geometry width height left top
  geometry=$(xdotool getwindowgeometry --shell "$1") || fail "window $1 is gone"
  width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  left=$(((width - $2) / 2))
  top=$((height - $3 - left))
  click "$1" $(($4 + left)) $(($5 + top))
}

# record_count: how many recovery records the editor keeps in the prefix's per-user folders.
record_count() { find "$windows_user/AppData" -name '*.qrec' 2>/dev/null | wc -l; }

# close_until WINDOW COMMAND [ARGS...]: the close box's message, sent again every ten seconds
# until COMMAND succeeds; fails when it has not within $e2e_wait_seconds.  Wine at times drops
# the first message a window gets this way; it drops every one sent while a question keeps the
# window disabled, so a question is not asked twice.
close_until() {
  local window=$1 deadline=$((SECONDS + e2e_wait_seconds))
  shift
  until close_box "$window" && e2e_wait_seconds=10 eventually "$@" >/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the close box on window $window: waited for $*"
  done
}
