#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in a build directory of
# their own and runs them; any report fails the run.  The Qt application and its widget tests
# are left out by default; QUENRA_SANITIZE_APP=ON (as CI runs it) takes them in.  The
# real-window and package tests (labels e2e and install) run on the GCC build of
# scripts/test.sh only.
#
#   scripts/sanitize.sh                 core and command-line tests
#   QUENRA_SANITIZE_APP=ON scripts/sanitize.sh
#   QUENRA_BUILD_DIR=/path scripts/sanitize.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="${QUENRA_BUILD_DIR:-$root/build-asan}"
app="${QUENRA_SANITIZE_APP:-OFF}"
jobs="${QUENRA_JOBS:-$(nproc)}"

flags="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
start=$(date +%s)

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DQUENRA_BUILD_APP="$app" \
  -DQUENRA_BUILD_TESTS=ON \
  -DQUENRA_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j"$jobs"

# Leaks count as findings (but for what system libraries keep for the life of the process); a
# UBSan report aborts the test that made it.  Strict string checks stay off: they take a bounded
# strndup of an unterminated buffer, which the X keyboard library does at start-up, for a read
# past its end.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$jobs" -LE '^(e2e|install)$'
echo "sanitize: passed in $(($(date +%s) - start)) s"
