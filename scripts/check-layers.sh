#!/usr/bin/env bash
# Fails when a folder includes a header it must not:
# - qr/: each folder only itself and the folders below it. Order, bottom first: core,
#   then bits and rs (side by side), model, matrix, encoder, pipeline.
# - jpeg/ (the libjpeg wrapper): nothing of the tree, only its own folder.
# - text/ (caption text through FreeType and fontconfig): the same, only its own folder.
# - picture/: of the encoder only qr/core, and jpeg/; no check, face, program or Qt header.
# - check/: jpeg/; no encoder, picture, face, program or Qt header.
# - Both may include lumetta/values.h: the level and colour types every part shares, a
#   header with no includes of this tree.
# - include/lumetta/ (the installed headers): only each other.
# - face/ (behind include/lumetta/): no program or Qt header.
# - app/: besides its own folder, only the public faces: include/lumetta/,
#   picture/picture.h and picture/formats.h and check/scan_check.h. Named files alone
#   reach further: the window starts the encoder module (app/main.cpp) and runs its
#   generation entry on the shared record, with the GB18030 text it takes, its length report
#   and its fault report (app/main_window.cpp); the bitmap adapter reads and writes the
#   bitmap layout that entry paints (app/bmp_image.cpp); the composer takes the check's
#   settings from the face's one function for them (face/check_settings.h).
# - cli/: besides its own folder, include/lumetta/, picture/picture.h and
#   picture/formats.h, and nothing of qr/; the check's plug-in (cli/check_plugin.cpp)
#   alone also reaches the check (check/scan_check.h, check/sequence_check.h) and the face's settings for it
#   (face/check_settings.h).
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: the tree to check, by default this one)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
status=0
fail() {
  echo "$1"
  status=1
}

# "file<TAB>header" for each quoted include in the folder's sources, "file<TAB><header>"
# for each angle-bracket include.
includes() {
  [ -d "$1" ] || return 0
  grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' --include='*.h' --include='*.cpp' "$1" |
    sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1\t\2/; s/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*(<[^>]*>).*/\1\t\2/' ||
    true
}

is_qt() { [[ $1 =~ ^\<Q ]]; }

# --- qr/ --------------------------------------------------------------------------------
declare -A rank=([core]=0 [bits]=1 [rs]=1 [model]=2 [matrix]=3 [encoder]=4 [pipeline]=5)
for folder in "${!rank[@]}"; do
  while IFS=$'\t' read -r file header; do
    [[ $header == qr/* ]] || continue
    target=${header#qr/}
    target=${target%%/*}
    if [ -z "${rank[$target]+x}" ]; then
      fail "$file includes from unknown folder qr/$target"
    elif [ "$target" != "$folder" ] && [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      fail "$file (qr/$folder) includes from qr/$target, which is not below it"
    fi
  done < <(includes "qr/$folder")
done

# --- jpeg/, picture/, check/, include/lumetta/, face/ ------------------------------------------
while IFS=$'\t' read -r file header; do
  case $header in
    jpeg/* | \<*) ;;
    *) fail "$file (jpeg/) includes $header: the libjpeg wrapper includes nothing of the tree" ;;
  esac
  if is_qt "$header"; then fail "$file (jpeg/) includes Qt's $header"; fi
done < <(includes jpeg)

while IFS=$'\t' read -r file header; do
  case $header in
    text/* | \<*) ;;
    *) fail "$file (text/) includes $header: the caption text includes nothing of the tree" ;;
  esac
  if is_qt "$header"; then fail "$file (text/) includes Qt's $header"; fi
done < <(includes text)

while IFS=$'\t' read -r file header; do
  case $header in
    qr/core/* | picture/* | jpeg/* | lumetta/values.h | \<*) ;;
    qr/* | check/* | face/* | lumetta/* | app/* | cli/*) fail "$file (picture/) includes $header: only qr/core of the encoder" ;;
  esac
  if is_qt "$header"; then fail "$file (picture/) includes Qt's $header"; fi
done < <(includes picture)

while IFS=$'\t' read -r file header; do
  case $header in
    jpeg/* | lumetta/values.h) ;;
    qr/* | picture/* | face/* | lumetta/* | app/* | cli/*) fail "$file (check/) includes $header: the check stands alone" ;;
  esac
  if is_qt "$header"; then fail "$file (check/) includes Qt's $header"; fi
done < <(includes check)

while IFS=$'\t' read -r file header; do
  case $header in
    lumetta/* | \<*) ;;
    *) fail "$file (installed) includes $header: the installed headers include only each other" ;;
  esac
  if is_qt "$header"; then fail "$file (installed) includes Qt's $header"; fi
done < <(includes include/lumetta)

while IFS=$'\t' read -r file header; do
  case $header in
    app/* | cli/*) fail "$file (face/) includes the program header $header" ;;
  esac
  if is_qt "$header"; then fail "$file (face/) includes Qt's $header"; fi
done < <(includes face)

# --- app/ ------------------------------------------------------------------------------
# The window encodes, plans, paints and checks through the public faces. The files named
# here, each with the one header it may reach and why, are where it touches the encoder
# module itself, and where the command line's check plug-in reaches the check (below).
program_exceptions=(
  "app/main.cpp qr/model/module.h"                 # starts the module
  "app/main_window.cpp qr/model/module.h"          # the shared record's levels and events
  "app/main_window.cpp qr/pipeline/generate.h"     # the generation entry and its length report
  "app/main_window.cpp qr/core/error.h"            # the generation entry's fault report
  "app/main_window.cpp qr/core/text_encoding.h"    # the GB18030 text the entry takes
  "app/bmp_image.cpp qr/core/bitmap_file.h"        # the bitmap layout the entry paints
  "app/composer.cpp face/check_settings.h"         # the check's settings from the plan
  "cli/check_plugin.cpp check/scan_check.h"       # the plug-in reads the picture back
  "cli/check_plugin.cpp check/sequence_check.h"   # ... and a Structured Append sequence
  "cli/check_plugin.cpp face/check_settings.h"    # what it is told of the picture
)
is_exception() {
  local entry
  for entry in "${program_exceptions[@]}"; do
    [ "$entry" = "$1 $2" ] && return 0
  done
  return 1
}
while IFS=$'\t' read -r file header; do
  case $header in
    app/* | lumetta/* | picture/picture.h | picture/formats.h | check/scan_check.h | \<*) continue ;;
  esac
  is_exception "$file" "$header" && continue
  fail "$file (app/) includes $header: the programs use the public faces only"
done < <(includes app)

# --- cli/ ------------------------------------------------------------------------------
# The command line is a program over the English face: it encodes, plans, writes and
# checks through include/lumetta/ and saves through the picture writer, and reaches no
# part of the encoder module. Its check plug-in is the one file that reaches the check.
while IFS=$'\t' read -r file header; do
  case $header in
    cli/* | lumetta/* | picture/picture.h | picture/formats.h | \<*) continue ;;
  esac
  is_exception "$file" "$header" && continue
  fail "$file (cli/) includes $header: the command line uses the English face only"
done < <(includes cli)

[ $status -eq 0 ] && echo "every folder includes only what its layer allows"
exit $status
