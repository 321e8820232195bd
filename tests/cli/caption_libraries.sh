#!/bin/sh
# FreeType and fontconfig are loaded by name, only when a caption is set.
# usage: caption_libraries.sh needed PROGRAM LIBRARY
#   neither the program nor the shared library names them; a call without a caption does
#   not load them, a call with one loads both and writes its picture.
# usage: caption_libraries.sh missing PROGRAM
#   with libfreetype.so.6 made unloadable (a mount namespace binds /dev/null over it), a
#   caption fails with a message naming the library and a call without one still works.
#   Exits 77 (skipped) where no mount namespace can be made.
set -eu
mode=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fonts='libfreetype|libfontconfig'
fail() { echo "caption_libraries: $*" >&2; exit 1; }

case $mode in
needed)
  for file in "$program" "$3"; do
    if readelf -d "$file" | grep NEEDED | grep -E "$fonts"; then fail "$file links FreeType or fontconfig"; fi
  done
  LD_DEBUG=libs "$program" -o "$work/plain.png" hello 2>"$work/plain.log"
  if grep -E "calling init: .*($fonts)" "$work/plain.log"; then fail "a call without a caption loads them"; fi
  LD_DEBUG=libs "$program" --frame square --caption Hello -o "$work/caption.png" hello 2>"$work/caption.log"
  for name in libfreetype libfontconfig; do
    grep -q "calling init: .*$name" "$work/caption.log" || fail "a call with a caption did not load $name"
  done
  [ -s "$work/caption.png" ] || fail "no picture with a caption"
  ;;
missing)
  library=$(/sbin/ldconfig -p | awk '$1 == "libfreetype.so.6" { print $NF; exit }')
  [ -n "$library" ] || fail "ldconfig knows no libfreetype.so.6"
  library=$(readlink -f "$library")
  # shellcheck disable=SC2016  # expanded by the inner shell
  if ! unshare -m sh -c 'mount --bind /dev/null "$1"' sh "$library" 2>/dev/null; then
    echo "caption_libraries: no mount namespace can be made here (needs CAP_SYS_ADMIN): skipped"
    exit 77
  fi
  status=0
  # shellcheck disable=SC2016
  unshare -m sh -c 'mount --bind /dev/null "$1" && exec "$2" --frame square --caption Hello -o "$3" hello' \
    sh "$library" "$program" "$work/caption.png" 2>"$work/said" || status=$?
  said=$(cat "$work/said")
  [ "$status" -eq 1 ] || fail "a caption without FreeType exits with $status ($said)"
  case $said in
  *"cannot set the caption: libfreetype.so.6 could not be loaded"*) ;;
  *) fail "a caption without FreeType says: $said" ;;
  esac
  [ ! -e "$work/caption.png" ] || fail "a caption without FreeType still wrote a picture"
  # shellcheck disable=SC2016
  unshare -m sh -c 'mount --bind /dev/null "$1" && exec "$2" -o "$3" hello' sh "$library" "$program" "$work/plain.png" ||
    fail "a call without a caption fails without FreeType"
  [ -s "$work/plain.png" ] || fail "no picture without FreeType"
  ;;
*) fail "unknown mode $mode" ;;
esac
