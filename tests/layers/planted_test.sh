#!/usr/bin/env bash
# The layer check fails on includes planted where they do not belong, each in a fresh
# copy of the tree, and passes on the copy before any is planted.
set -euo pipefail
source_root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  for folder in qr jpeg picture check face include app cli; do
    [ -d "$source_root/$folder" ] && cp -r "$source_root/$folder" "$work/tree/"
  done
}

copy
"$source_root/scripts/check-layers.sh" "$work/tree" >/dev/null

status=0
# file to plant, its include, a word the failure must name
while IFS='|' read -r file include expected; do
  copy
  mkdir -p "$(dirname "$work/tree/$file")"
  printf '#include %s\n' "$include" >"$work/tree/$file"
  if output=$("$source_root/scripts/check-layers.sh" "$work/tree"); then
    echo "not caught: $include in $file"
    status=1
  elif ! grep -q "$expected" <<<"$output"; then
    echo "caught, but not named: $include in $file: $output"
    status=1
  fi
done <<'PLANTS'
app/planted.cpp|"qr/model/module.h"|app/planted.cpp
cli/planted.h|"qr/encoder/encoder.h"|cli/planted.h
cli/planted.cpp|"qr/pipeline/generate.h"|cli/planted.cpp
cli/main.cpp|"qr/core/error.h"|cli/main.cpp
cli/readback.cpp|"check/scan_check.h"|cli/readback.cpp
cli/output.cpp|"face/check_settings.h"|cli/output.cpp
app/main.cpp|"qr/matrix/matrix_builder.h"|app/main.cpp
app/remedy.cpp|"face/check_settings.h"|app/remedy.cpp
app/color_picker.cpp|"qr/core/colour.h"|app/color_picker.cpp
app/composer.cpp|"qr/pipeline/row_painter.h"|app/composer.cpp
app/canvas.cpp|"qr/core/byte_matrix.h"|app/canvas.cpp
app/printing.cpp|"qr/core/text_encoding.h"|app/printing.cpp
app/main_window.cpp|"qr/pipeline/picture_plan.h"|app/main_window.cpp
picture/planted.cpp|"qr/model/record.h"|picture/planted.cpp
check/planted.cpp|<QImage>|check/planted.cpp
jpeg/planted.cpp|"picture/safe_file.h"|jpeg/planted.cpp
jpeg/jpeg_library.h|"check/views.h"|jpeg/jpeg_library.h
check/planted.cpp|"qr/pipeline/generate.h"|check/planted.cpp
include/lumetta/planted.h|"qr/core/error.h"|include/lumetta/planted.h
face/planted.cpp|"app/main_window.h"|face/planted.cpp
qr/model/planted.cpp|"qr/pipeline/render.h"|qr/model/planted.cpp
PLANTS
[ $status -eq 0 ] && echo "every planted include was caught"
exit $status
