#!/usr/bin/env bash
# Installs everything needed to build, run and test the editor on Debian 12.
# Safe to run repeatedly; skips apt when every package is already present.
#
#   scripts/install-deps.sh            the Linux build
#   scripts/install-deps.sh windows    also the Windows leg (scripts/windows.sh): the MinGW-w64
#                                      cross compiler, zlib and GoogleTest's sources for it, Wine,
#                                      and NSIS and zip for the installer and the portable zip
set -euo pipefail

packages=(
  build-essential cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  zlib1g-dev libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-thai-tlwg fonts-ipafont-gothic
  xvfb xdotool xclip x11-utils xauth imagemagick twm
  librsvg2-bin desktop-file-utils appstream dpkg-dev file
  python3 python3-xlib poppler-utils
  dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0
  kanjidic iso-codes locales
  libthai-dev
  libhunspell-dev hunspell-th hunspell-en-us
)
if [ "${1:-}" = windows ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest
    wine wine64
    nsis zip unzip
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
