#!/usr/bin/env bash
# The Windows release, made on Linux from a Windows build (scripts/windows.sh) that has the
# editor: an installer (NSIS, packaging/windows/quenraeditth.nsi) and a portable zip, both of
# what the build installs beside the executable, stripped.
#
#   scripts/windows-package.sh [BUILD]    BUILD: the Windows build folder (default
#                                         $QUENRA_WINDOWS_BUILD_DIR, else build-windows/)
#
# Writes into BUILD/package/:
#   quenraeditth-VERSION-windows-x64-setup.exe  installs for the user who runs it, no
#       administrator rights needed, into %LOCALAPPDATA%\Programs\Quenra Thai Editor, with a
#       Start-menu entry and an uninstaller; the copy keeps its settings per user.
#   quenraeditth-VERSION-windows-x64.zip  one folder holding the program; unpacked anywhere the
#       user may write, it is a portable copy that keeps its settings beside the executable.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${QUENRA_WINDOWS_BUILD_DIR:-$root/build-windows}}" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "windows-package: no CMake build in $build" >&2; exit 1; }
name="quenraeditth-$version-windows-x64"
out="$build/package"
stage="$out/stage"
rm -rf "$out"
mkdir -p "$out"

# The build's own install rules say what goes beside the executable.  The installer names the
# files one by one (its uninstaller removes just those), so a file it does not know stops here.
cmake --install "$build" --prefix "$stage" --strip >/dev/null
files=(quenraeditth.exe quenra-convert.exe thai.dll thbrk.tri
  dictionaries/th_TH.aff dictionaries/th_TH.dic dictionaries/en_US.aff dictionaries/en_US.dic)
for file in "${files[@]}"; do
  [ -f "$stage/bin/$file" ] || { echo "windows-package: the build installs no $file" >&2; exit 1; }
done
while IFS= read -r installed; do
  case " ${files[*]} " in
    *" $installed "*) ;;
    *) echo "windows-package: the build installs $installed, which the installer does not ship" >&2
       exit 1 ;;
  esac
done < <(cd "$stage/bin" && find . -type f | sed 's|^\./||')

# The file version Windows shows has four numbers.
version4=$(echo "$version.0.0.0" | cut -d. -f1-4)
makensis -V2 -DVERSION="$version" -DVERSION4="$version4" -DFILES="$stage/bin" \
  -DOUTFILE="$out/$name-setup.exe" "$root/packaging/windows/quenraeditth.nsi"

mkdir "$out/zip"
cp -a "$stage/bin" "$out/zip/$name"
(cd "$out/zip" && zip -q -9 -r -X "$out/$name.zip" "$name")
rm -rf "$stage" "$out/zip"

size() { awk -v bytes="$(stat -c %s "$1")" 'BEGIN { printf "%.1f MB", bytes / 1048576 }'; }
echo "windows-package: $name-setup.exe $(size "$out/$name-setup.exe")," \
  "$name.zip $(size "$out/$name.zip") (in $out)"
