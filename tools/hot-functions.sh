#!/bin/sh
# Writes cli/hot-functions.ld, the functions that single calls of lumetta-qr run, which the
# link places together ahead of the rest of the program's code: a call then maps a few
# neighbouring pages of code instead of pieces spread over the whole file (a page fault
# each, the larger part of a short call's cost). Run it on a release build when the call
# path changes; a name that no longer exists matches nothing and costs nothing.
# usage: tools/hot-functions.sh BUILD/cli/lumetta-qr   (needs valgrind)
set -eu
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The calls a script makes one by one: pictures in each format and level, a gradient, the
# symbol as text.
n=0
for args in "-o x.png hello" "-l H -s 300 --gradient -o y.png HELLO-123" "-o z.svg hello" "-o w.jpg hello" \
  "--matrix hello"; do
  n=$((n + 1))
  # shellcheck disable=SC2086
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="calls.$n" "$bin" $args >/dev/null 2>&1
done
nm --defined-only "$bin" | awk '$2 ~ /^[tTwW]$/ { print $3 }' | sort -u >defined
# The program's own functions a list of calls ran. A constructor or destructor called by its
# complete-object name often sits in the section of its base-object variant (or of the
# group of both), a constructor template's too (C1I). main and the static constructors are in .text.startup sections, which the
# list takes whole.
ran() {
  sed -n 's/^c\{0,1\}fn=([0-9]*) \{0,1\}//p' "$@" | sed '/^$/d' | sort -u | comm -12 - defined |
    grep -v -e '^main$' -e '^_GLOBAL__sub_I_' |
    awk '{ print } /C1E/ { s = $0; sub(/C1E/, "C2E", s); print s; sub(/C2E/, "C5E", s); print s }
         /C1I/ { s = $0; sub(/C1I/, "C2I", s); print s; sub(/C2I/, "C5I", s); print s }
         /D1E/ { s = $0; sub(/D1E/, "D2E", s); print s; sub(/D2E/, "D5E", s); print s }' | sort -u
}
# The first call's functions (a PNG, the common case) first, so that they lie closest.
ran calls.1 >hot
ran calls.* | comm -23 - hot >>hot

out="$root/cli/hot-functions.ld"
{
  echo "/* The functions single calls of lumetta-qr run, placed together ahead of the rest of"
  echo "   the code (written by tools/hot-functions.sh; a stale name matches nothing). */"
  echo "SECTIONS"
  echo "{"
  echo "  .text.hot_calls : {"
  echo "    *crt1.o(.text) *crtbeginS.o(.text) *crtbegin.o(.text)  /* start-up and exit */"
  echo "    *(.text.startup .text.startup.*)  /* main and the static constructors */"
  awk '{ printf "    *(\".text.%s\")\n", $1 }' hot
  echo "  }"
  echo "}"
  echo "INSERT BEFORE .text;"
} >"$out"
echo "$(wc -l <hot) functions in $out"
