#!/usr/bin/env bash
# The Windows release as a user gets it, under Wine in a prefix of the test's own: the portable
# zip unpacked, started, typed in, closed, with its settings beside the executable; then the
# installer run silently, its Start-menu entry and uninstall key found, the editor started from
# that entry, typed in, closed, with its settings in the per-user folder; then the uninstaller
# run silently, leaving nothing of the program behind but those settings (an uninstaller leaves
# the user's own data, so that installing again finds them).
# Usage: windows_release_wine.sh PACKAGE_DIR   (as scripts/windows-package.sh writes it;
#        DISPLAY must be set: tests/e2e/run_with_xvfb.sh)
set -euo pipefail

# shellcheck source=SCRIPTDIR/../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"

package=$(cd "$1" && pwd)
setup=$(echo "$package"/quenraeditth-*-windows-x64-setup.exe)
zip=$(echo "$package"/quenraeditth-*-windows-x64.zip)
[ -f "$setup" ] && [ -f "$zip" ] || { echo "FAIL: no installer and zip in $package"; exit 1; }

work=$(realpath "$(mktemp -d)")
log="$work/wine.log"
# Wine's own prefix and home: nothing of the run reaches the caller's, and Wine's menu builder,
# which would copy the Start-menu entry to the Linux desktop, stays off.
export HOME="$work/home" WINEPREFIX="$work/wineprefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY
mkdir -p "$HOME"
cleanup() {
  timeout 60 wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start=$SECONDS
timeout 300 wineboot --init </dev/null >>"$log" 2>&1 || fail "the Wine prefix was not made"
windows_var() { timeout 60 wine cmd /c echo "%$1%" 2>>"$log" | tr -d '\r\n'; }
local_appdata=$(timeout 60 winepath -u "$(windows_var LOCALAPPDATA)" 2>>"$log")
appdata=$(timeout 60 winepath -u "$(windows_var APPDATA)" 2>>"$log")
# As drive_c names them, not through dosdevices/c:, so that they compare with what find sees.
local_appdata=$(realpath -e "$local_appdata") && appdata=$(realpath -e "$appdata") ||
  fail "no per-user folders in the prefix"
user_settings="$local_appdata/quenraeditth"
install_dir="$local_appdata/Programs/Quenra Thai Editor"
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/Quenra Thai Editor.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuenraThaiEditor'
echo "Wine prefix ready in $((SECONDS - start)) s"

# type_kaa_and_close: in the editor's main window, k a a must give KHO KHWAI + MAI HAN-AKAT read
# back through the clipboard; then the close box and "Don't Save" on the question about the
# typed text close the window.
type_kaa_and_close() {
  local main question got
  main=$(wait_for_window " - Quenra Thai Editor Ver 1\.0") || fail "the main window did not appear"
  focus "$main"
  xdotool type --delay 60 "kaa"
  got=$(copied_hex "$main")
  [ "$got" = "e0b884e0b8b1" ] || fail "k a a gave '$got', expected e0b884e0b8b1"
  close_box "$main" || fail "could not send the close message"
  question=$(wait_for_window "^confirm$") || fail "no question about the typed text came up"
  focus "$question"
  # Save, Don't Save, Cancel: the focus starts on Save.
  xdotool key Tab space
  wait_for_no_window " - Quenra Thai Editor Ver 1\.0" || fail "the window stayed after Don't Save"
}

# has_settings FOLDER: the editor wrote its window settings there as it closed.
has_settings() { [ -s "$1/setteiedit.dat" ]; }

# --- The portable zip --------------------------------------------------------------------------
start=$SECONDS
portable="$WINEPREFIX/drive_c/Portable editor"
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
portable_exe=$(echo "$portable"/quenraeditth-*/quenraeditth.exe)
[ -f "$portable_exe" ] || fail "the zip holds no folder with quenraeditth.exe"
portable_dir=$(dirname "$portable_exe")
for file in thai.dll thbrk.tri dictionaries/th_TH.dic dictionaries/en_US.dic; do
  [ -f "$portable_dir/$file" ] || fail "the zip holds no $file beside the executable"
done
[ ! -e "$portable_dir/installed.txt" ] || fail "the zip holds the installed copy's marker"
timeout 300 wine "$portable_exe" >>"$log" 2>&1 &
pid=$!
type_kaa_and_close
wait_for_exit "$pid" || fail "the portable copy did not end"
has_settings "$portable_dir" || fail "the portable copy wrote no settings beside the executable"
# The per-user folder holds the recovery records of every copy, but no settings of this one.
for file in setteiedit.dat fontedit.dat preferences.ini; do
  [ ! -e "$user_settings/$file" ] || fail "the portable copy wrote $file into the per-user folder"
done
echo "PASS: portable zip: k a a gave its text; settings beside the executable ($((SECONDS - start)) s)"

# --- The installer -----------------------------------------------------------------------------
start=$SECONDS
timeout 300 wine "$setup" /S </dev/null >>"$log" 2>&1 || fail "the installer failed"
for file in quenraeditth.exe quenra-convert.exe thai.dll thbrk.tri installed.txt uninstall.exe \
  dictionaries/th_TH.aff dictionaries/th_TH.dic dictionaries/en_US.aff dictionaries/en_US.dic; do
  [ -f "$install_dir/$file" ] || fail "the installer put no $file into $install_dir"
done
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
key=$(timeout 60 wine reg query "$uninstall_key" 2>>"$log" | tr -d '\r') ||
  fail "no uninstall key $uninstall_key"
for value in DisplayName DisplayVersion Publisher InstallLocation UninstallString \
  QuietUninstallString; do
  grep -q "^ *$value " <<<"$key" || fail "the uninstall key has no $value: $key"
done
grep -qF 'Quenra Thai Editor\uninstall.exe" /S' <<<"$key" || fail "QuietUninstallString: $key"

# Started as the Start menu starts it, through the entry; start.exe ends once the editor runs,
# so the editor's end is that of every program in the prefix, and of its server.
timeout 60 wine start /unix "$shortcut" >>"$log" 2>&1 || fail "the Start-menu entry did not start"
type_kaa_and_close
timeout 120 wineserver -w || fail "the installed copy did not end"
has_settings "$user_settings" || fail "the installed copy wrote no settings into $user_settings"
for file in setteiedit.dat fontedit.dat preferences.ini; do
  [ ! -e "$install_dir/$file" ] || fail "the installed copy wrote $file into its own folder"
done
echo "PASS: installer: Start-menu entry, uninstall key; k a a gave its text;" \
  "settings in the per-user folder ($((SECONDS - start)) s)"

# --- The uninstaller ---------------------------------------------------------------------------
start=$SECONDS
# It runs on from a copy of itself in the temporary folder, so its own end says nothing.
timeout 300 wine "$install_dir/uninstall.exe" /S </dev/null >>"$log" 2>&1 || fail "the uninstaller failed"
gone() { [ ! -e "$1" ]; }
wait_until "the uninstaller to remove $install_dir" gone "$install_dir"
wait_until "the uninstaller to remove the Start-menu entry" gone "$shortcut"
key_gone() { ! timeout 60 wine reg query "$uninstall_key" >/dev/null 2>&1; }
wait_until "the uninstaller to remove the uninstall key" key_gone
# Every process of the prefix ends, and the server with it, so that its registry is on disk.
timeout 120 wineserver -w || fail "Wine did not end after the uninstall"
left=$(find "$WINEPREFIX/drive_c" -iname '*quenra*' ! -path "$user_settings" \
  ! -path "$user_settings/*" ! -path "$portable" ! -path "$portable/*")
[ -z "$left" ] || fail "the uninstall left behind: $left"
registry=$(grep -il 'quenra' "$WINEPREFIX"/*.reg || true)
[ -z "$registry" ] ||
  fail "the registry still names the program: $(grep -i -B3 quenra "$WINEPREFIX"/*.reg)"
has_settings "$user_settings" || fail "the uninstall took the user's settings"
echo "PASS: uninstaller: program folder, Start-menu entry and uninstall key gone;" \
  "the user's settings kept ($((SECONDS - start)) s)"
