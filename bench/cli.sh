#!/bin/sh
# Times the command line against qrencode: one call (hyperfine), then a batch of 10,000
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
ours="$build/cli/lumetta-qr"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# mean seconds of hyperfine's one command from its JSON export
mean() { sed -n 's/.*"mean": *\([0-9.e-]*\).*/\1/p' "$1" | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "== One call =="
# Each call writes a new file (an older one would be synced before it is replaced).
hyperfine -N -w 20 -r "${RUNS:-300}" --prepare 'rm -f x.png' --export-json ours.json "$ours -o x.png hello" >/dev/null
hyperfine -N -w 20 -r "${RUNS:-300}" --prepare 'rm -f y.png' --export-json theirs.json "qrencode -o y.png hello" >/dev/null
hyperfine -N -w 20 -r "${RUNS:-300}" --export-json ours-m.json "$ours --matrix hello" >/dev/null
hyperfine -N -w 20 -r "${RUNS:-300}" --export-json theirs-m.json "qrencode -t ASCII hello" >/dev/null
printf '%-40s %8.2f ms\n' "lumetta-qr -o x.png hello" "$(awk -v t="$(mean ours.json)" 'BEGIN{print t*1000}')"
printf '%-40s %8.2f ms\n' "qrencode -o y.png hello" "$(awk -v t="$(mean theirs.json)" 'BEGIN{print t*1000}')"
echo "picture, ours / qrencode: $(ratio "$(mean ours.json)" "$(mean theirs.json)")"
# qrencode's default picture is 87 px (3 px a module, 4 modules of border); ours is 250 px.
# The same 250 px picture from qrencode: 10 px a module, 2 modules of border.
hyperfine -N -w 20 -r "${RUNS:-300}" --prepare 'rm -f z.png' --export-json theirs-same.json "qrencode -s 10 -m 2 -o z.png hello" >/dev/null
printf '%-40s %8.2f ms\n' "qrencode -s 10 -m 2 -o z.png hello" "$(awk -v t="$(mean theirs-same.json)" 'BEGIN{print t*1000}')"
echo "the same 250 px picture, ours / qrencode: $(ratio "$(mean ours.json)" "$(mean theirs-same.json)")"
printf '%-40s %8.2f ms\n' "lumetta-qr --matrix hello" "$(awk -v t="$(mean ours-m.json)" 'BEGIN{print t*1000}')"
printf '%-40s %8.2f ms\n' "qrencode -t ASCII hello" "$(awk -v t="$(mean theirs-m.json)" 'BEGIN{print t*1000}')"
echo "symbol as text, ours / qrencode: $(ratio "$(mean ours-m.json)" "$(mean theirs-m.json)")"
# A new file is not synced (neither is qrencode's); on a RAM file system the file
# system's own costs vanish too, which leaves the work itself.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=$(mktemp -d /dev/shm/lumetta-bench.XXXXXX)
  hyperfine -N -w 20 -r "${RUNS:-300}" --prepare "rm -f $shm/x.png" --export-json ours-s.json "$ours -o $shm/x.png hello" >/dev/null
  hyperfine -N -w 20 -r "${RUNS:-300}" --prepare "rm -f $shm/y.png" --export-json theirs-s.json "qrencode -o $shm/y.png hello" >/dev/null
  hyperfine -N -w 20 -r "${RUNS:-300}" --prepare "rm -f $shm/z.png" --export-json theirs-s-same.json "qrencode -s 10 -m 2 -o $shm/z.png hello" >/dev/null
  rm -rf "$shm"
  printf '%-40s %8.2f ms\n' "lumetta-qr -o /dev/shm/x.png hello" "$(awk -v t="$(mean ours-s.json)" 'BEGIN{print t*1000}')"
  printf '%-40s %8.2f ms\n' "qrencode -o /dev/shm/y.png hello" "$(awk -v t="$(mean theirs-s.json)" 'BEGIN{print t*1000}')"
  printf '%-40s %8.2f ms\n' "qrencode -s 10 -m 2 -o /dev/shm/z.png hello" "$(awk -v t="$(mean theirs-s-same.json)" 'BEGIN{print t*1000}')"
  echo "picture on a RAM file system, ours / qrencode: $(ratio "$(mean ours-s.json)" "$(mean theirs-s.json)")"
  echo "the same 250 px picture on a RAM file system, ours / qrencode: $(ratio "$(mean ours-s.json)" "$(mean theirs-s-same.json)")"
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
while IFS="$(printf '\t')" read -r name text; do qrencode -s 6 -o "theirs-out/$name.png" "$text"; done <lines.tsv
theirs_batch=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')
echo "lumetta-qr --batch: ${ours_batch} s ($(ls ours-out | wc -l) files, $(nproc) cores)"
echo "qrencode loop:      ${theirs_batch} s ($(ls theirs-out | wc -l) files)"
echo "batch speed-up (qrencode loop / ours): $(ratio "$theirs_batch" "$ours_batch")x"
