#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for a bounded time,
# starting from its committed seed corpus; as many run at once as there are cores ($QUENRA_JOBS
# or nproc), so that the runs take FUZZ_SECONDS for every that many targets.  Any crash,
# sanitizer report, leak, timeout or broken property in any target fails the run; the input
# that caused it is left in the artifacts folder.  Each target's result is printed at the end.
#
#   scripts/fuzz.sh                       every target, 30 s each
#   FUZZ_SECONDS=600 scripts/fuzz.sh      longer runs
#   scripts/fuzz.sh utf8_fuzz eucjp_fuzz  chosen targets only
#   FUZZ_BUILD_ONLY=1 scripts/fuzz.sh     build, and replay every seed once without fuzzing
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="${QUENRA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-30}"
jobs="${QUENRA_JOBS:-$(nproc)}"

all_targets=(utf8_fuzz utf8_check_fuzz detection_fuzz shiftjis_fuzz eucjp_fuzz tis620_fuzz line_reader_fuzz
  settings_file_fuzz font_record_fuzz browser_command_fuzz recovery_record_fuzz
  recovery_replay_fuzz text_control_fuzz key_routing_fuzz preferences_fuzz search_fold_fuzz
  iso2022jp_fuzz)
if [ "$#" -gt 0 ]; then targets=("$@"); else targets=("${all_targets[@]}"); fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENRA_BUILD_FUZZ=ON -DQUENRA_BUILD_APP=OFF -DQUENRA_BUILD_TESTS=OFF \
  -DQUENRA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
artifacts="$build/artifacts"
mkdir -p "$artifacts"
# run_target TARGET: one target's run, its output in its log; its result goes to TARGET.result.
run_target() {
  local t=$1 seeds work log args runs
  seeds="$root/fuzz/corpus/${t%_fuzz}"
  # New inputs go to a working corpus in the build folder; the committed seeds stay as they are.
  work="$build/corpus/${t%_fuzz}"
  mkdir -p "$work"
  log="$build/$t.log"
  if [ -n "${FUZZ_BUILD_ONLY:-}" ]; then
    args=(-runs=0 "$seeds")
  else
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
    case "$t" in
      # Inputs longer than the detection sample, so that the cut at its end is reached.
      detection_fuzz) args+=(-max_len=70000) ;;
    esac
    args+=("$work" "$seeds")
  fi
  if "$build/fuzz/$t" -artifact_prefix="$artifacts/$t-" "${args[@]}" >"$log" 2>&1; then
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
    echo "$t: passed, ${runs:-?} executions" >"$build/$t.result"
  else
    echo "$t: FINDING (see $log and $artifacts)" >"$build/$t.result"
  fi
  cat "$build/$t.result"
}

start=$(date +%s)
echo "fuzz: ${#targets[@]} targets, $jobs at a time, ${seconds} s each"
running=0
for t in "${targets[@]}"; do
  rm -f "$build/$t.result"
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait

status=0
for t in "${targets[@]}"; do
  if ! grep -q ': passed' "$build/$t.result" 2>/dev/null; then
    status=1
    echo "== $t"
    tail -n 40 "$build/$t.log"
  fi
done
echo "fuzz: every target's result, after $(($(date +%s) - start)) s:"
for t in "${targets[@]}"; do cat "$build/$t.result" 2>/dev/null || echo "$t: no result"; done
exit "$status"
