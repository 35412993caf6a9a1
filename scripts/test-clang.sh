#!/usr/bin/env bash
# Builds everything with clang instead of GCC, as a Debug build with warnings as errors, in a
# build directory of its own, and runs the tests there but for the real-window and package
# ones (labels e2e and install), which scripts/test.sh runs on the GCC build: they drive the
# same program through the X server or the package, whatever the compiler.  CI runs it beside
# the GCC Release build of scripts/test.sh, so that both compilers and more than one build type
# stay clean.
#
#   scripts/test-clang.sh
#   QUENRA_CLANG_BUILD_TYPE=Release scripts/test-clang.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="${QUENRA_CLANG_BUILD_DIR:-$root/build-clang}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${QUENRA_CLANG_BUILD_TYPE:-Debug}" -DQUENRA_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" -LE '^(e2e|install)$'
