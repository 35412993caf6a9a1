#!/usr/bin/env bash
# Configures and builds the project into build/ (or $QUENRA_BUILD_DIR), optimised (Release, or
# $QUENRA_BUILD_TYPE), with warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUENRA_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QUENRA_BUILD_TYPE:-Release}" \
  -DQUENRA_WARNINGS_AS_ERRORS=ON "$@"
cmake --build "$build" -j"$(nproc)"
