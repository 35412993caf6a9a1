#!/usr/bin/env bash
# The Windows leg: cross-builds the core, the Windows platform layer, quenra-convert.exe and
# every test that needs no Qt with MinGW-w64 (statically linked: no MinGW DLL is needed), runs
# the tests under Wine, then checks that the Windows converter writes byte for byte what the
# Linux one writes (scripts/compare-converters.sh, as the Linux build's ctest
# converters_agree).  Installs the cross compiler and Wine first when they are missing.
#
#   scripts/windows.sh            into build-windows/ (or $QUENRA_WINDOWS_BUILD_DIR)
#
# The Linux converter comes from the Linux build in build/ (or $QUENRA_BUILD_DIR) when there is
# one, else from a small build without the application inside the Windows build tree.  Wine runs
# headless, with its prefix inside the Windows build tree; nothing is kept outside it.
#
# Without ICU for MinGW the Windows core finds word boundaries by runs of one script (the
# fallback of QUENRA_WITH_ICU=OFF): the rows of the word-boundary table that need ICU's
# dictionary skip themselves, the others expect the fallback; the libthai
# comparison of the sequence check is left out (no libthai for MinGW).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUENRA_WINDOWS_BUILD_DIR:-$root/build-windows}"
jobs=$(nproc)
start=$(date +%s)
elapsed() { echo "$(($(date +%s) - start)) s"; }

"$root/scripts/install-deps.sh" windows

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUENRA_BUILD_APP=OFF -DQUENRA_WITH_ICU=OFF \
  -DQUENRA_WARNINGS_AS_ERRORS=ON "$@"
cmake --build "$build" -j"$jobs"
echo "windows: cross build (MinGW-w64, static) done after $(elapsed)"

# Wine without a display, a prefix of its own, and no first-run installers (Mono, Gecko) to
# ask about or fetch.
export WINEPREFIX="$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
prefix_start=$(date +%s)
# The server and the prefix's services start here, detached from ctest's pipes (a service that
# inherited a test's output would keep ctest waiting), and stay until the end.
wineserver -p 2>/dev/null || true  # already up from an earlier run that is still ending
wineboot --init </dev/null >"$build/wineboot.log" 2>&1
echo "windows: Wine prefix ready in $(($(date +%s) - prefix_start)) s ($(wine --version))"
trap 'wineserver -k 2>/dev/null || true' EXIT

status=0
(cd "$build" && ctest --output-on-failure -j"$jobs") || status=$?
# Each test program is one ctest under Wine; its GoogleTest cases are counted from its log.
log="$build/Testing/Temporary/LastTest.log"
count() { { grep -ohE "^\[  $1 *\] [0-9]+ test" "$log" || true; } | awk '{s += $4} END {print s + 0}'; }
passed=$(count PASSED)
failed=$(count FAILED)
skipped=$(count SKIPPED)
echo "windows: GoogleTest cases under Wine: $passed passed, $failed failed, $skipped skipped"
[ "$status" -eq 0 ] || { echo "windows: tests under Wine failed"; exit "$status"; }
echo "windows: tests under Wine passed after $(elapsed)"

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
