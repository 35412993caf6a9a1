#!/usr/bin/env bash
# Builds the benchmarks optimised, runs each at 10 MB and 100 MB of generated UTF-8 text (three
# repetitions, offscreen), and prints a table of every figure beside its baseline from the same
# run.  Exits with 1 when a target ratio is missed.
#
#   scripts/bench.sh                         both sizes
#   QUENRA_BENCH_SIZES=10 scripts/bench.sh   chosen sizes only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUENRA_BENCH_BUILD_DIR:-$root/build-bench}"
sizes="${QUENRA_BENCH_SIZES:-10 100}"
"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUENRA_BUILD_BENCH=ON -DQUENRA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target encoding_bench search_bench editor_bench word_bench loading_bench

export QT_QPA_PLATFORM=offscreen
results="$build/results"
rm -rf "$results"
mkdir -p "$results"
repeat=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  --benchmark_out_format=json)
for mb in $sizes; do
  echo "== $mb MB"
  QUENRA_BENCH_MB=$mb "$build/bench/editor_bench" "${repeat[@]}" \
    --benchmark_out="$results/editor-$mb.json"
  QUENRA_BENCH_MB=$mb "$build/bench/search_bench" "${repeat[@]}" \
    --benchmark_out="$results/search-$mb.json"
  QUENRA_BENCH_MB=$mb "$build/bench/loading_bench" "${repeat[@]}" \
    --benchmark_out="$results/loading-$mb.json"
  QUENRA_BENCH_MB=$mb "$build/bench/word_bench" "${repeat[@]}" \
    --benchmark_out="$results/word-$mb.json"
  # The encodings benchmark repeats by itself; only the legacy conversions and detection are in
  # the table.
  QUENRA_BENCH_MB=$mb "$build/bench/encoding_bench" --benchmark_out_format=json \
    --benchmark_filter='(ShiftJis|EucJp)(De|En)code/(quenra|iconv)/lines|DetectLateOnset' \
    --benchmark_out="$results/encoding-$mb.json"
done
echo
python3 "$root/bench/ratios.py" "$results"/*.json
