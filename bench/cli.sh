#!/bin/sh
# Times the command line against qrencode: one call (hyperfine, in turns), then a batch of 10,000
# lines that land on version 5 as 250 px PNGs against a shell loop calling qrencode for
# the same lines. Prints our time / theirs for each. Needs hyperfine and qrencode
# (installed here when missing; CI does not run this).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench-cli"
missing=
for tool in hyperfine qrencode; do command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"; done
if [ -n "$missing" ]; then
  sudo=; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y -qq $missing
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMETTA_BUILD_APP=OFF -DLUMETTA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target lumetta-qr -j "${JOBS:-2}" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Both programs are timed as installed: ours copied into a bin folder, as an installation
# writes it, and qrencode by its full path, so that neither pays for a search of PATH.
# (Here the linker's output file, timed where it was written, takes 1-3 % longer a call
# than a copy of the same bytes.)
mkdir bin
install -m 755 "$build/cli/lumetta-qr" bin/lumetta-qr
ours="$work/bin/lumetta-qr"
qrencode=$(command -v qrencode)

# mean seconds of hyperfine's one command from its JSON export
mean() { sed -n 's/.*"mean": *\([0-9.e-]*\).*/\1/p' "$1" | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "== One call =="
# The commands take turns: ROUNDS rounds of RUNS calls of each, and each command's figure
# is the median of its round means, so that a slow spell of the machine (common on a
# shared virtual machine, 10-20 % here) weighs on every command alike. Short rounds let
# the turns come often, so that a spell seldom falls on one command's rounds alone.
# one NAME PREPARE COMMAND: one round of COMMAND, its mean appended to NAME.times.
one() {
  hyperfine -N -w 3 -r "${RUNS:-20}" --prepare "$2" --export-json "$1.json" "$3" >/dev/null 2>&1
  mean "$1.json" >>"$1.times"
}
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ms() { awk -v t="$(median "$1.times")" 'BEGIN { printf "%8.2f ms", t * 1000 }'; }
# Each call writes a new file (an older one would be synced before it is replaced). A new
# file is not synced (neither is qrencode's); on a RAM file system the file system's own
# costs vanish too, which leaves the work itself. qrencode's default picture is 87 px (3 px
# a module, 4 modules of border); ours is 250 px. The same 250 px picture from qrencode:
# 10 px a module, 2 modules of border.
shm=
if [ -d /dev/shm ] && [ -w /dev/shm ]; then shm=$(mktemp -d /dev/shm/lumetta-bench.XXXXXX); fi
trap 'rm -rf "$work" ${shm:+"$shm"}' EXIT
i=0
while [ "$i" -lt "${ROUNDS:-30}" ]; do
  one ours 'rm -f x.png' "$ours -o x.png hello"
  one theirs 'rm -f y.png' "$qrencode -o y.png hello"
  one theirs-same 'rm -f z.png' "$qrencode -s 10 -m 2 -o z.png hello"
  one ours-m true "$ours --matrix hello"
  one theirs-m true "$qrencode -t ASCII hello"
  if [ -n "$shm" ]; then
    one ours-s "rm -f $shm/x.png" "$ours -o $shm/x.png hello"
    one theirs-s "rm -f $shm/y.png" "$qrencode -o $shm/y.png hello"
    one theirs-s-same "rm -f $shm/z.png" "$qrencode -s 10 -m 2 -o $shm/z.png hello"
  fi
  i=$((i + 1))
done
echo "medians of ${ROUNDS:-30} rounds of ${RUNS:-20} calls, the commands taking turns"
printf '%-44s %s\n' "lumetta-qr -o x.png hello" "$(ms ours)"
printf '%-44s %s\n' "qrencode -o y.png hello" "$(ms theirs)"
printf '%-44s %s\n' "qrencode -s 10 -m 2 -o z.png hello" "$(ms theirs-same)"
echo "picture, ours / qrencode: $(ratio "$(median ours.times)" "$(median theirs.times)")"
echo "the same 250 px picture, ours / qrencode: $(ratio "$(median ours.times)" "$(median theirs-same.times)")"
printf '%-44s %s\n' "lumetta-qr --matrix hello" "$(ms ours-m)"
printf '%-44s %s\n' "qrencode -t ASCII hello" "$(ms theirs-m)"
echo "symbol as text, ours / qrencode: $(ratio "$(median ours-m.times)" "$(median theirs-m.times)")"
if [ -n "$shm" ]; then
  printf '%-44s %s\n' "lumetta-qr -o /dev/shm/x.png hello" "$(ms ours-s)"
  printf '%-44s %s\n' "qrencode -o /dev/shm/y.png hello" "$(ms theirs-s)"
  printf '%-44s %s\n' "qrencode -s 10 -m 2 -o /dev/shm/z.png hello" "$(ms theirs-s-same)"
  echo "picture on a RAM file system, ours / qrencode: $(ratio "$(median ours-s.times)" "$(median theirs-s.times)")"
  echo "the same 250 px picture on a RAM file system, ours / qrencode: $(ratio "$(median ours-s.times)" "$(median theirs-s-same.times)")"
fi

echo "== 10000 px PNGs =="
# A gradient from white down a version-25 symbol: over 256 colours, the RGB rows; and the
# palette form of the same symbol. Each must take at most a second.
long=$(awk 'BEGIN { for (i = 0; i < 1200; i++) printf "x" }')
hyperfine -N -w 1 -r "${PNG_RUNS:-5}" --export-json big-rgb.json "$ours -s 10000 --gradient --fg FFFFFF -o big-rgb.png $long" >/dev/null
hyperfine -N -w 1 -r "${PNG_RUNS:-5}" --export-json big-pal.json "$ours -s 10000 -o big-pal.png $long" >/dev/null
printf '%-40s %8.2f s\n' "10000 px PNG, RGB gradient" "$(mean big-rgb.json)"
printf '%-40s %8.2f s\n' "10000 px PNG, palette" "$(mean big-pal.json)"

echo "== Batch of ${LINES:-10000} lines, version 5, 250 px PNG =="
# 90 bytes of byte-mode text: version 5 at level L.
awk -v n="${LINES:-10000}" 'BEGIN { for (i = 1; i <= n; i++) printf "code%06d\thttps://example.com/item/%06d?ref=batch-benchmark-line-with-some-padding-text-to-version-5\n", i, i }' >lines.tsv
"$ours" --matrix "$(cut -f2 lines.tsv | head -n 1)" | awk 'END { if (NR != 37) { print "first line is not version 5"; exit 1 } }'
rm -rf ours-out theirs-out; mkdir theirs-out
start=$(date +%s.%N)
"$ours" --batch lines.tsv --outdir ours-out -s 250 2>/dev/null
ours_batch=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')
# qrencode at 6 px a module: 37 + 8 border modules = 270 px, the nearest to 250.
start=$(date +%s.%N)
while IFS="$(printf '\t')" read -r name text; do "$qrencode" -s 6 -o "theirs-out/$name.png" "$text"; done <lines.tsv
theirs_batch=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')
echo "lumetta-qr --batch: ${ours_batch} s ($(ls ours-out | wc -l) files, $(nproc) cores)"
echo "qrencode loop:      ${theirs_batch} s ($(ls theirs-out | wc -l) files)"
echo "batch speed-up (qrencode loop / ours): $(ratio "$theirs_batch" "$ours_batch")x"
