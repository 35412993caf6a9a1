#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root as dpkg would
# install it, and checks that the desktop integration is complete and the programs run.
# Usage: package_test.sh CPACK BUILD_DIR SCRATCH_DIR HAS_CONVERTER(0|1)
set -euo pipefail

cpack="$1"
build="$2"
scratch="$3"
has_convert="$4"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/root"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack did not build the package"; exit 1; }
debs=("$scratch"/out/quenraeditth_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one quenraeditth_*.deb"; ls -l "$scratch/out"; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

# What apt-get will pull in on a fresh machine.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins fonts-thai-tlwg fonts-ipafont-gothic libthai0 libicu72; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed"
done
[ "$(dpkg-deb -f "$deb" Package)" = quenraeditth ] || fail "package name is not quenraeditth"

dpkg -x "$deb" "$scratch/root"
root="$scratch/root"
share="$root/usr/share"

# Every library of the installed editor resolves on this machine.
for exe in "$root"/usr/bin/*; do
  missing=$(ldd "$exe" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$(basename "$exe") misses libraries: $missing"
done

# The desktop entry launches a program the package installs and names an icon it installs.
entry="$share/applications/quenraeditth.desktop"
if [ -f "$entry" ]; then
  desktop-file-validate "$entry" || fail "installed desktop entry is not valid"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$root/usr/bin/$exec_program" ] || fail "Exec names '$exec_program', which is not in /usr/bin"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
  for size in 16 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
    if [ -f "$png" ]; then
      file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size x $size PNG"
    else
      fail "no ${size}x${size} icon $icon.png"
    fi
  done
else
  fail "no desktop entry at /usr/share/applications/quenraeditth.desktop"
fi

# The AppStream description with the desktop entry it points at, as software centres read them.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree found problems"

if [ "$has_convert" = 1 ]; then
  convert="$root/usr/bin/quenra-convert"
  "$convert" --help | grep -q "quenra-convert detect FILE" || fail "quenra-convert --help"
  # Shift_JIS for the two characters of "Japan" (U+65E5 U+672C), which no other check accepts.
  printf '\x93\xfa\x96\x7b' >"$scratch/sjis.txt"
  got=$("$convert" detect "$scratch/sjis.txt") || fail "quenra-convert detect exited non-zero"
  [ "$got" = "SJIS	$scratch/sjis.txt" ] || fail "detect printed '$got'"
  "$convert" convert --to utf8 "$scratch/sjis.txt" "$scratch/utf8.txt" || fail "quenra-convert convert"
  got=$(od -An -tx1 "$scratch/utf8.txt" | tr -d ' \n')
  [ "$got" = e697a5e69cac ] || fail "converted to UTF-8 gave $got"
else
  echo "quenra-convert is not part of this build; its checks are skipped"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: package builds, installs and runs"
