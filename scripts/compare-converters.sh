#!/usr/bin/env bash
# Runs the Linux converter and the Windows one (under Wine) over the same fixture files and fails
# unless every output is byte for byte the same: detect's lines, convert to every target encoding
# and with the file's own layout, both exports, and the messages and exit status of each run.
# Some inputs are copies of fixtures under Thai and Japanese names in a Thai-named folder, so the
# Windows converter's arguments, file access and printed names are checked for Unicode too.
#
#   scripts/compare-converters.sh LINUX_CONVERT WINDOWS_CONVERT_EXE
#
# Wine runs with the prefix in $WINEPREFIX (scripts/windows.sh sets it in its build tree).  Exit
# status 77 (a skip for ctest) when the Windows converter or Wine is not there.
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath -m "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$windows" ] || ! command -v wine >/dev/null; then
  echo "compare-converters: no Windows converter at $windows (or no Wine): skipped"
  exit 77
fi
# Wine reads the command line and file names in the Unix locale's character set; its ANSI code
# page is then 1252, which holds no Thai, so only the wide-character path can pass these names.
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"
cp "$root"/tests/core/encoding/fixtures/*__* "$work/in/"
fixtures="$root/tests/core/encoding/fixtures"
thai_folder=$'\u0e17\u0e14\u0e2a\u0e2d\u0e1a'                        # ทดสอบ
thai_japanese=$'\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22_\u65e5\u672c\u8a9e'  # ภาษาไทย_日本語
mkdir -p "$work/in/$thai_folder"
cp "$fixtures/ShiftJis__SJIS__sentence-64-bytes.txt" "$work/in/$thai_folder/$thai_japanese.txt"
cp "$fixtures/Utf8__UTF-8_nonBOM__thai.txt" "$work/in/$thai_folder/"$'\u0e44\u0e17\u0e22.txt'
cp "$fixtures/EucJp__EUC__kana-only.txt" "$work/in/"$'\u65e5\u672c\u8a9e.txt'

# run SIDE NAME ARGS...: one run of one converter in its side's copy of the inputs, where it also
# writes its files (as out/...); what it printed and its exit status go to NAME.out, .err and
# .status there, so that both sides' folders must end up the same.
run() {
  local side=$1 name=$2
  shift 2
  local status=0
  if [ "$side" = linux ]; then
    (cd "$work/$side" && "$linux" "$@") >"$work/$side/out/$name.out" \
      2>"$work/$side/out/$name.err" || status=$?
  else
    (cd "$work/$side" && wine "$windows" "$@") >"$work/$side/out/$name.out" \
      2>"$work/$side/out/$name.err" || status=$?
    # The converter says why whenever it fails; a failure that printed nothing is Wine's (seen
    # now and then under load: status 1, no output, no file written), and that run goes again,
    # once, said on the output.
    if [ "$status" -ne 0 ] && [ ! -s "$work/$side/out/$name.out" ] && [ ! -s "$work/$side/out/$name.err" ]; then
      echo "compare-converters: the Windows run $name ended with status $status and printed nothing; run again"
      status=0
      (cd "$work/$side" && wine "$windows" "$@") >"$work/$side/out/$name.out" \
        2>"$work/$side/out/$name.err" || status=$?
    fi
  fi
  echo "$status" >"$work/$side/out/$name.status"
}

inputs=()
while IFS= read -r -d '' f; do inputs+=("${f#"$work/in/"}"); done \
  < <(find "$work/in" -type f -print0 | LC_ALL=C sort -z)

for side in linux windows; do
  cp -r "$work/in" "$work/$side"
  mkdir "$work/$side/out"
done
# The Wine session stays up between the runs of the Windows converter.
wineserver -p 30 2>/dev/null || true  # already up when the caller started it
# The Linux runs go side by side; the Windows ones one at a time (a run under Wine once ended
# with status 1 and no message while another was starting beside it; see run).
spawn() {
  if [ "$1" = windows ]; then
    run "$@"
    return
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n; done
  run "$@" &
}
for side in linux windows; do
  run "$side" detect detect "${inputs[@]}"
  i=0
  for f in "${inputs[@]}"; do
    i=$((i + 1))
    spawn "$side" "$i.same" convert "$f" "out/$i.same.txt"
    for to in utf8 utf16le utf16be sjis euc tis620; do
      spawn "$side" "$i.$to" convert --to "$to" --line-ends lf "$f" "out/$i.$to.txt"
    done
    spawn "$side" "$i.tis" convert --from tis620 --to utf8 "$f" "out/$i.tis.txt"
    spawn "$side" "$i.html" export --html "$f" "out/$i.html"
    spawn "$side" "$i.c" export --c "$f" "out/$i.c"
  done
  wait
  # Written under a Thai and Japanese name in the Thai folder, over a file already there, and
  # then detected there.
  run "$side" named convert --to utf16le "$thai_folder/$thai_japanese.txt" \
    "$thai_folder/$thai_japanese.txt"
  run "$side" named-detect detect "$thai_folder/$thai_japanese.txt"
done
runs=$(find "$work/linux/out" -name '*.status' | wc -l)

if ! diff -r "$work/linux" "$work/windows" >"$work/diff" 2>&1; then
  echo "compare-converters: the Windows converter's output differs from the Linux one's:"
  head -50 "$work/diff"
  exit 1
fi
files=$(find "$work/linux" -type f | wc -l)
if ! grep -q "$thai_japanese" "$work/linux/out/named-detect.out"; then
  echo "compare-converters: detect did not print the Thai and Japanese name"
  exit 1
fi
echo "compare-converters: ${#inputs[@]} inputs, $runs runs of each converter, $files output" \
  "files (written files, standard output and error, exit status): all identical"
