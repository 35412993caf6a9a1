#!/usr/bin/env bash
# quenraeditth.exe under Wine: the two shortcut commands write a shell link to the program into
# the start menu's Programs folder and onto the desktop of the test's own prefix, and the web
# command starts the http handler that the prefix's registry names, with the page's address.
# The handler here is a batch file that writes its argument into a file.
# Usage: desktop_wine.sh PATH_TO_quenraeditth.exe   (DISPLAY must be set)
set -euo pipefail

# shellcheck source=SCRIPTDIR/wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"

new_work_dir
programs="$windows_user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
desktop="$windows_user/Desktop"
# A shell link begins with its header size (0x4c) and the ShellLink class id; the target's
# path is in it as text.
is_link_to_editor() {
  [ "$(head -c 20 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = \
    "4c0000000114020000000000c000000000000046" ] &&
    grep -qai "quenraeditth.exe" "$1"
}

# The http handler: the prefix's own, replaced by the batch file (Wine's is winebrowser, which
# would hand the address to the host's browser).
handler="$work/handler.bat"
opened="$work/opened.txt"
printf '@echo %%~1>"%s"\r\n' "$(windows_path "$opened")" >"$handler"
wine reg add 'HKLM\Software\Classes\http\shell\open\command' /ve /t REG_SZ /f \
  /d "\"$(windows_path "$handler")\" \"%1\"" >>"$log" 2>&1 || fail "could not register the handler"

start_editor "$1"
main=$(main_window) || fail "main window did not appear"

# edit > create Shortcut in Program menu (r), create Shortcut in Desktop menu (e).
for row in "r:$programs:Program menu" "e:$desktop:Desktop menu"; do
  IFS=: read -r key folder where <<<"$row"
  rm -f "$folder/quenraeditth.lnk"
  focus "$main"
  menu e "$key"
  wait_until "a shell link to the editor in $folder" is_link_to_editor "$folder/quenraeditth.lnk"
  echo "PASS: the shortcut in the $where is a link to the editor"
done

# help > Jump to Official web site (j), then Jump to Ostrelin web site (u).
for row in "j https://quenra-thai-editor.github.io/" "u https://quenra-thai-editor.github.io/ostrelin/"; do
  read -r key address <<<"$row"
  rm -f "$opened"
  focus "$main"
  # A click in the text: the handler started last took the activation with it, and the window
  # gets it back from a click, not from the keyboard focus it kept.
  click "$main" 200 200
  menu l "$key"
  holds_address() { [ "$(tr -d '\r\n' 2>/dev/null <"$opened")" = "$address" ]; }
  wait_until "the http handler to be started with $address" holds_address
  echo "PASS: the web command started the http handler with $address"
done
kill -0 "$app_pid" 2>/dev/null || fail "the editor is gone"
