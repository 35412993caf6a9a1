#!/usr/bin/env bash
# Runs the real-window tests of quenraeditth.exe under Wine (tests/windows/*_wine.sh), each on
# an X server, in a Wine prefix and with a home folder of its own (so they all run at once),
# bounded by a timeout.  Prints one line for each test and the wall time of the set; fails when
# any test fails.  Each test's output goes to BUILD/wine-e2e/NAME.log and is shown when it fails.
# Usage: tests/windows/run.sh BUILD   (BUILD: the Windows build folder with src/app/quenraeditth.exe)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
exe="$build/src/app/quenraeditth.exe"
[ -f "$exe" ] || { echo "windows e2e: no $exe"; exit 1; }
logs="$build/wine-e2e"
rm -rf "$logs"
mkdir -p "$logs"
start=$(date +%s)
pids=()
names=()
for script in "$here"/*_wine.sh; do
  name=$(basename "$script" .sh)
  # Far beyond what a test needs on a loaded machine; a test that hangs still ends.
  # The inner timeout ends the script itself, which then cleans up; the outer one is a backstop.
  timeout -k 10 660 "$here/../e2e/run_with_xvfb.sh" timeout -k 10 600 "$script" "$exe" \
    >"$logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "windows e2e: ${names[$i]} passed ($(grep -c '^PASS' "$logs/${names[$i]}.log") checks)"
  else
    failed=$((failed + 1))
    echo "windows e2e: ${names[$i]} FAILED:"
    sed 's/^/    /' "$logs/${names[$i]}.log"
  fi
done
echo "windows e2e: ${#pids[@]} real-window tests under Wine, $failed failed, in $(($(date +%s) - start)) s"
[ "$failed" -eq 0 ]
