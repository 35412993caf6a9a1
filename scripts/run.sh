#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor (any arguments go to the editor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
QUENRA_BUILD_DIR="${QUENRA_BUILD_DIR:-$root/build}" "$root/scripts/build.sh" >/dev/null
exec "${QUENRA_BUILD_DIR:-$root/build}/src/app/quenraeditth" "$@"
