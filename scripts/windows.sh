#!/usr/bin/env bash
# The Windows leg: cross-builds with MinGW-w64 (statically linked: no MinGW DLL is needed), runs
# the tests under Wine, then checks that the Windows converter writes byte for byte what the
# Linux one writes (scripts/compare-converters.sh, as the Linux build's ctest converters_agree).
# Installs the cross compiler and Wine first when they are missing.
#
#   scripts/windows.sh            into build-windows/ (or $QUENRA_WINDOWS_BUILD_DIR)
#
# With the Windows libraries that scripts/windows-deps.sh builds into its cache (a static Qt,
# ICU, thai.dll), the leg builds everything: quenraeditth.exe with ICU's word boundaries and
# libthai's line breaks, and every test program, the widget tests among them, which run on
# Qt's Windows platform inside a private Xvfb display.  Without the cache (or with
# QUENRA_WINDOWS_APP=OFF) it builds the core, the platform layer, quenra-convert.exe and the tests
# that need no Qt, with word boundaries by runs of one script (the fallback of
# QUENRA_WITH_ICU=OFF: the rows of the word-boundary table that need ICU's dictionary skip
# themselves, the others expect the fallback), and says so in one line.  With the editor, the
# tests are followed by the release: an installer and a portable zip in build-windows/package/
# (scripts/windows-package.sh), installed, run and uninstalled under Wine.
#
# The Linux converter comes from the Linux build in build/ (or $QUENRA_BUILD_DIR) when there is
# one, else from a small build without the application inside the Windows build tree.  Wine has
# its prefix inside the Windows build tree; nothing is kept outside it.
#
# The libthai comparison of the sequence check is left out (it links the host's libthai).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUENRA_WINDOWS_BUILD_DIR:-$root/build-windows}"
jobs=$(nproc)
start=$(date +%s)
elapsed() { echo "$(($(date +%s) - start)) s"; }

"$root/scripts/install-deps.sh" windows

app=OFF
if [ "${QUENRA_WINDOWS_APP:-ON}" != OFF ] && "$root/scripts/windows-deps.sh" --check; then
  app=ON
  deps=$("$root/scripts/windows-deps.sh" --prefix)
  # The widget tests open real windows: a private X display for Wine, made once for the whole
  # leg (the script runs itself again inside it).
  if [ -z "${QUENRA_WINDOWS_DISPLAY:-}" ]; then
    QUENRA_WINDOWS_DISPLAY=1 exec "$root/tests/e2e/run_with_xvfb.sh" "$0" "$@"
  fi
  options=(-DQUENRA_BUILD_APP=ON -DQUENRA_WITH_ICU=ON -DQUENRA_WINDOWS_DEPS="$deps")
else
  [ "${QUENRA_WINDOWS_APP:-ON}" = OFF ] ||
    echo "windows: no Windows libraries in $("$root/scripts/windows-deps.sh" --prefix) (scripts/windows-deps.sh builds them): the editor and the widget tests are left out"
  options=(-DQUENRA_BUILD_APP=OFF -DQUENRA_WITH_ICU=OFF -DQUENRA_WINDOWS_DEPS=)
fi

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release "${options[@]}" -DQUENRA_WARNINGS_AS_ERRORS=ON "$@"
nice -n 10 cmake --build "$build" -j"$jobs"
if [ "$app" = ON ]; then
  exe="$build/src/app/quenraeditth.exe"
  x86_64-w64-mingw32-strip -o "$build/quenraeditth-stripped.exe" "$exe"
  echo "windows: cross build (MinGW-w64, static, with the editor) done after $(elapsed);" \
    "quenraeditth.exe $(($(stat -c %s "$exe") / 1048576)) MB," \
    "$(($(stat -c %s "$build/quenraeditth-stripped.exe") / 1048576)) MB stripped"
else
  echo "windows: cross build (MinGW-w64, static) done after $(elapsed)"
fi

# Wine with a prefix of its own, no first-run installers (Mono, Gecko) to ask about or fetch,
# and a display only when the widget tests need one.
export WINEPREFIX="$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ "$app" = ON ] || unset DISPLAY
unset WAYLAND_DISPLAY
prefix_start=$(date +%s)
# The server and the prefix's services start here, detached from ctest's pipes (a service that
# inherited a test's output would keep ctest waiting), and stay until the end.
wineserver -p 2>/dev/null || true  # already up from an earlier run that is still ending
wineboot --init </dev/null >"$build/wineboot.log" 2>&1
echo "windows: Wine prefix ready in $(($(date +%s) - prefix_start)) s ($(wine --version))"
trap 'wineserver -k 2>/dev/null || true' EXIT

status=0
# The widget tests (app_tests.exe) decide the leg like every other test;
# QUENRA_WINDOWS_WIDGET_TESTS=OFF leaves them out.  Their windows are not handed to a window
# manager: the private display has none, and Wine would wait two seconds for one at every window
# shown or hidden (for this program only, through Wine's per-program settings in the prefix).
exclude=()
if [ "$app" = ON ]; then
  if [ "${QUENRA_WINDOWS_WIDGET_TESTS:-ON}" = OFF ]; then
    exclude=(-E '^app')
  else
    wine reg add 'HKCU\Software\Wine\AppDefaults\app_tests.exe\X11 Driver' /v Managed /d N /f \
      </dev/null >>"$build/wineboot.log" 2>&1
  fi
fi
(cd "$build" && nice -n 10 ctest --output-on-failure -j"$jobs" "${exclude[@]}") || status=$?
# Each test program is one ctest under Wine; its GoogleTest cases are counted from its log.
log="$build/Testing/Temporary/LastTest.log"
count() { { grep -ohE "^\[  $1 *\] [0-9]+ test" "$log" || true; } | awk '{s += $4} END {print s + 0}'; }
passed=$(count PASSED)
failed=$(count FAILED)
skipped=$(count SKIPPED)
echo "windows: GoogleTest cases under Wine: $passed passed, $failed failed, $skipped skipped"
[ "$status" -eq 0 ] || { echo "windows: tests under Wine failed"; exit "$status"; }
echo "windows: tests under Wine passed after $(elapsed)"

# The editor's real windows under Wine: typing, menus, files, the close question, recovery,
# shortcuts and the web command (tests/windows/run.sh).
if [ "$app" = ON ]; then
  "$root/tests/windows/run.sh" "$build" || { echo "windows: real-window tests under Wine failed"; exit 1; }
  echo "windows: real-window tests under Wine passed after $(elapsed)"
fi

# The release: the installer and the portable zip of the editor just tested
# (scripts/windows-package.sh), each installed, run and removed under Wine in a prefix of the
# test's own.
if [ "$app" = ON ]; then
  "$root/scripts/windows-package.sh" "$build"
  release_start=$(date +%s)
  timeout 900 "$root/tests/install/windows_release_wine.sh" "$build/package" ||
    { echo "windows: the installer or the portable zip failed under Wine"; exit 1; }
  echo "windows: installer and portable zip tested under Wine in $(($(date +%s) - release_start)) s"
fi

# The same fixtures through both converters.
linux="${QUENRA_BUILD_DIR:-$root/build}"
if [ ! -f "$linux/CMakeCache.txt" ]; then
  linux="$build/linux-convert"
  cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENRA_BUILD_APP=OFF \
    -DQUENRA_WARNINGS_AS_ERRORS=ON >/dev/null
fi
cmake -S "$root" -B "$linux" -DQUENRA_WINDOWS_CONVERT="$build/src/cli/quenra-convert.exe" >/dev/null
cmake --build "$linux" -j"$jobs" --target quenra-convert
compare_log="$build/converters_agree.log"
status=0
(cd "$linux" && ctest --output-on-failure -V -R '^converters_agree$') >"$compare_log" 2>&1 || status=$?
grep -E 'compare-converters|tests passed|tests failed' "$compare_log" || true
if [ "$status" -ne 0 ] || ! grep -q 'all identical' "$compare_log"; then
  tail -60 "$compare_log"
  echo "windows: the two converters disagree (or the comparison did not run)"
  exit 1
fi
echo "windows: passed in $(elapsed)"
