#!/usr/bin/env bash
# Builds the libraries the Windows editor links, from Debian's source packages, with Debian's
# MinGW-w64 cross compiler, into a cache outside the clone:
#
#   qt/     a static qtbase (Core, Gui, Widgets, Test and the Windows platform plugin), built
#           against the host's Qt tools (moc, rcc, uic), so its version is the host Qt's
#   icu/    a static ICU whose data holds only what the editor reads: the break iterators'
#           rules and dictionaries, the emoji properties, NFKC, the character names and the
#           Thai collation
#   thai/   thai.dll (libthai with libdatrie inside it) and the Thai word dictionary thbrk.tri;
#           Qt loads the DLL from beside the executable to find Thai line breaks
#   hunspell/  a static hunspell, for spelling suggestions and English words, and the Thai and
#           English spelling dictionaries (Debian's hunspell-th and hunspell-en-us), which ship
#           beside the executable
#
#   scripts/windows-deps.sh                build the cache unless it is current
#   scripts/windows-deps.sh --prefix       print the cache's folder (built or not) and stop
#   scripts/windows-deps.sh --check        exit 0 when the cache is current, 1 when it is not
#
# The cache lives in $QUENRA_WINDOWS_DEPS_CACHE, else /var/cache/quenra-windows-deps when that
# can be written, else ${XDG_CACHE_HOME:-~/.cache}/quenra-windows-deps.  Each build sits in a
# folder named by a hash of this script, the cross toolchain file and the installed versions of
# the host Qt, ICU, libthai, hunspell, its dictionaries and MinGW-w64 packages; a current cache
# makes the script a no-op.
# The source packages are the versions of the host's own packages (the host Qt tools only serve
# a qtbase of their own version; the same ICU and libthai keep Windows' word boundaries and line
# breaks the host's).  They come through a deb-src entry in a file of its own, made from apt's
# existing Debian entry; nothing else is downloaded.  The build trees are deleted at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script="$root/scripts/windows-deps.sh"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
mingw=x86_64-w64-mingw32

if [ -n "${QUENRA_WINDOWS_DEPS_CACHE:-}" ]; then
  cache=$QUENRA_WINDOWS_DEPS_CACHE
elif mkdir -p /var/cache/quenra-windows-deps 2>/dev/null && [ -w /var/cache/quenra-windows-deps ]; then
  cache=/var/cache/quenra-windows-deps
else
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/quenra-windows-deps"
fi

version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo none; }
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
host_packages=(qt6-base-dev qt6-base-dev-tools libicu-dev libthai-dev libthai-data libdatrie-dev
  libhunspell-dev hunspell-th hunspell-en-us
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
key=$({
  cat "$script" "$toolchain"
  for p in "${host_packages[@]}"; do echo "$p $(version "$p")"; done
} | sha256sum | cut -c1-16)
prefix="$cache/$key"

case "${1:-}" in
  --prefix) echo "$prefix"; exit 0 ;;
  --check) [ -f "$prefix/complete" ]; exit ;;
  "") ;;
  *) echo "usage: $0 [--prefix|--check]" >&2; exit 2 ;;
esac

if [ -f "$prefix/complete" ]; then
  echo "windows-deps: the cache is current: $prefix"
  exit 0
fi

start=$(date +%s)
elapsed() { echo "$(($(date +%s) - start)) s"; }
jobs=$(nproc)
"$root/scripts/install-deps.sh" windows
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi

# The source entry: apt's Debian entries with Types: deb-src, the same URIs, suites, components
# and key.  The existing files stay as they are.
entry=/etc/apt/sources.list.d/quenra-deb-src.sources
wanted=$(awk 'BEGIN { RS = ""; ORS = "" }
  /(^|\n)Types:[ \t]*([^\n]* )?deb( |\n|$)/ {
    n = split($0, line, "\n")
    print "Types: deb-src\n"
    for (i = 1; i <= n; i++) if (line[i] ~ /^(URIs|Suites|Components|Signed-By):/) print line[i] "\n"
    print "\n"
  }' /etc/apt/sources.list.d/debian.sources)
if [ -z "$wanted" ]; then
  echo "windows-deps: no Debian entry in /etc/apt/sources.list.d/debian.sources to take a deb-src entry from" >&2
  exit 1
fi
if [ "$(cat "$entry" 2>/dev/null)" != "$wanted" ]; then
  printf '%s\n' "$wanted" | $SUDO tee "$entry" >/dev/null
fi
$SUDO apt-get update -qq

work=$(mktemp -d "${TMPDIR:-/tmp}/quenra-windows-deps.XXXXXX")
stage="$prefix.partial"
trap 'rm -rf "$work" "$stage"' EXIT
rm -rf "$stage"
mkdir -p "$stage"

# One source package at the host's version, unpacked into $work/<package>.  Where Debian's own
# packaging files cannot be had, the upstream tarball alone is unpacked.
fetch() {
  local package=$1 version=$2
  mkdir -p "$work/src-$package"
  (cd "$work/src-$package" && apt-get source -q --download-only "$package=$version" >apt.log 2>&1) || true
  local dsc
  dsc=$(ls "$work/src-$package"/*.dsc 2>/dev/null | head -1 || true)
  if [ -n "$dsc" ] && (cd "$work/src-$package" && dpkg-source -x "$dsc" "$work/$package" >/dev/null 2>&1); then
    return
  fi
  local orig
  orig=$(ls "$work/src-$package"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1 || true)
  if [ -z "$orig" ]; then
    cat "$work/src-$package/apt.log" >&2
    echo "windows-deps: could not download the source of $package $version" >&2
    exit 1
  fi
  mkdir -p "$work/$package"
  tar -xf "$orig" -C "$work/$package" --strip-components=1
}
fetch qt6-base "$(source_version qt6-base-dev)"
fetch icu "$(source_version libicu-dev)"
fetch libthai "$(source_version libthai-dev)"
fetch libdatrie "$(source_version libdatrie-dev)"
fetch hunspell "$(source_version libhunspell-dev)"
rm -rf "$work"/src-*
echo "windows-deps: sources unpacked after $(elapsed)"

# qtbase.  Debian's tarball lacks the tablet headers, so tablet events are off; Direct2D stays
# on, as the Windows platform plugin needs it in this version.  The bundled zlib, PCRE2, HarfBuzz,
# FreeType and image libraries go into the static libraries, so the editor links nothing else.
qt_start=$(date +%s)
nice -n 10 cmake -S "$work/qt6-base" -B "$work/build-qt" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$stage/qt" -DBUILD_SHARED_LIBS=OFF \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no \
  -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  >"$work/qt-configure.log" 2>&1 || { tail -40 "$work/qt-configure.log"; exit 1; }
nice -n 10 cmake --build "$work/build-qt" -j"$jobs" >"$work/qt-build.log" 2>&1 ||
  { grep -B2 -A12 -m3 'FAILED\|error:' "$work/qt-build.log"; exit 1; }
cmake --install "$work/build-qt" >/dev/null
rm -rf "$work/build-qt" "$work/qt6-base"
echo "windows-deps: qtbase built in $(($(date +%s) - qt_start)) s"

# ICU: a host build gives the tools a cross build runs (the data packager among them), then the
# data is cut down to the items kept below and the libraries are cross-built around it.  The
# kept items: the break-iterator tree (its bundles, rule files and the dictionaries of Thai,
# Lao, Khmer, Burmese and Chinese-Japanese words; the Chinese-Japanese engine reads the
# Japanese bundle's extensions and normalizes by NFKC), NFKC, the emoji properties, the
# character names (the character window shows them) and the collation of Thai with its root
# (sorting lines).  The other character properties the editor asks for are compiled into the
# common library itself.
icu_start=$(date +%s)
icu_keep='brkitr/.*|nfkc\.nrm|uemoji\.icu|unames\.icu|coll/(root|th|pool|res_index)\.res|coll/ucadata\.icu'
mkdir -p "$work/icu-host" "$work/icu-win"
(cd "$work/icu-host" && nice -n 10 "$work/icu/source/configure" --disable-tests --disable-samples \
  --disable-extras --disable-icuio --disable-layoutex >configure.log 2>&1 &&
  nice -n 10 make -j"$jobs" >make.log 2>&1) || { tail -40 "$work/icu-host/"*.log; exit 1; }
data="$work/icu/source/data/in"
datfile=$(cd "$data" && ls icudt*l.dat)
icupkg() { LD_LIBRARY_PATH="$work/icu-host/lib" "$work/icu-host/bin/icupkg" "$@"; }
icupkg -l "$data/$datfile" | grep -vxE "$icu_keep" >"$work/icu-remove.lst"
mkdir -p "$work/icu-data"
icupkg -r "$work/icu-remove.lst" "$data/$datfile" "$work/icu-data/$datfile"
cp "$work/icu-data/$datfile" "$data/$datfile"
(cd "$work/icu-win" && nice -n 10 "$work/icu/source/configure" --host=$mingw \
  --with-cross-build="$work/icu-host" --enable-static --disable-shared --disable-tools \
  --disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex \
  --disable-dyload --with-data-packaging=static --prefix="$stage/icu" \
  CC=$mingw-gcc-posix CXX=$mingw-g++-posix CPPFLAGS=-DU_STATIC_IMPLEMENTATION \
  >configure.log 2>&1 && nice -n 10 make -j"$jobs" >make.log 2>&1 &&
  make -C common install >install.log 2>&1 && make -C i18n install >>install.log 2>&1) ||
  { tail -40 "$work/icu-win/"*.log; exit 1; }
# The data library's own install step looks for a folder MinGW builds do not have.
cp "$work/icu-win/lib/sicudt.a" "$stage/icu/lib/libsicudt.a"
rm -rf "$work/icu-host" "$work/icu-win" "$work/icu"
echo "windows-deps: ICU built in $(($(date +%s) - icu_start)) s (data $(du -k "$work/icu-data/$datfile" | cut -f1) KB)"

# libdatrie and libthai as one thai.dll exporting libthai's functions.  Their iconv checks serve
# only the command-line tools, which are not built; the dictionary is the host's (libthai-data,
# the same version), so libthai's own build of it is off.
thai_start=$(date +%s)
mkdir -p "$work/datrie-win" "$work/thai-win" "$stage/thai/bin" "$stage/thai/share/libthai"
(cd "$work/datrie-win" && "$work/libdatrie/configure" --host=$mingw --enable-static \
  --disable-shared --prefix="$work/thai-prefix" CC=$mingw-gcc-posix \
  ac_cv_func_iconv_open=yes datrie_cv_langinfo_codeset=yes >configure.log 2>&1 &&
  make -C datrie -j"$jobs" install >make.log 2>&1 && make install-pkgconfigDATA >>make.log 2>&1) ||
  { tail -40 "$work/datrie-win/"*.log; exit 1; }
(cd "$work/thai-win" && PKG_CONFIG_LIBDIR="$work/thai-prefix/lib/pkgconfig" \
  "$work/libthai/configure" --host=$mingw --enable-static --disable-shared --disable-dict \
  --disable-doxygen-doc --prefix="$work/thai-prefix" CC=$mingw-gcc-posix >configure.log 2>&1 &&
  make -C src -j"$jobs" >make.log 2>&1) || { tail -40 "$work/thai-win/"*.log; exit 1; }
{ echo EXPORTS; cat "$work/libthai/src/libthai.def"; } >"$work/thai.def"
$mingw-gcc-posix -shared -s -static-libgcc -o "$stage/thai/bin/thai.dll" "$work/thai.def" \
  -Wl,--whole-archive "$work/thai-win/src/.libs/libthai.a" -Wl,--no-whole-archive \
  "$work/thai-prefix/lib/libdatrie.a"
cp /usr/share/libthai/thbrk.tri "$stage/thai/share/libthai/"
echo "windows-deps: thai.dll built in $(($(date +%s) - thai_start)) s"

# hunspell: the library alone (no tools, no translations), static; the dictionaries are the
# host's packages' own files.
hunspell_start=$(date +%s)
mkdir -p "$work/hunspell-win" "$stage/hunspell/dictionaries"
(cd "$work/hunspell-win" && "$work/hunspell/configure" --host=$mingw --enable-static \
  --disable-shared --without-ui --without-readline --disable-nls --prefix="$stage/hunspell" \
  CC=$mingw-gcc-posix CXX=$mingw-g++-posix >configure.log 2>&1 &&
  make -C src/hunspell -j"$jobs" install >make.log 2>&1) ||
  { tail -40 "$work/hunspell-win/"*.log; exit 1; }
rm -f "$stage/hunspell/lib/"*.la
cp /usr/share/hunspell/th_TH.aff /usr/share/hunspell/th_TH.dic \
  /usr/share/hunspell/en_US.aff /usr/share/hunspell/en_US.dic "$stage/hunspell/dictionaries/"
rm -rf "$work/hunspell-win" "$work/hunspell"
echo "windows-deps: hunspell built in $(($(date +%s) - hunspell_start)) s"

{
  echo "qtbase $(source_version qt6-base-dev), ICU $(source_version libicu-dev)," \
    "libthai $(source_version libthai-dev), libdatrie $(source_version libdatrie-dev)," \
    "hunspell $(source_version libhunspell-dev)"
  echo "built in $(elapsed) with $jobs jobs"
} >"$stage/complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
# Builds for other keys are out of date.
find "$cache" -mindepth 1 -maxdepth 1 -type d -regextype posix-extended \
  -regex '.*/[0-9a-f]{16}(\.partial)?' ! -name "$key" -exec rm -rf {} +
echo "windows-deps: the cache is built in $(elapsed): $prefix ($(du -sh "$prefix" | cut -f1))"
