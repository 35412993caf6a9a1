#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, widget, real-window).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QUENRA_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
QUENRA_BUILD_DIR="$build" "$root/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
