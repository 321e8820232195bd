#!/usr/bin/env bash
# Fails when a folder of the encoder module includes a header from a folder above it.
# Order, bottom first: core, then bits and rs (side by side), model, matrix, encoder, pipeline.
set -euo pipefail
cd "$(dirname "$0")/../qr"
declare -A rank=([core]=0 [bits]=1 [rs]=1 [model]=2 [matrix]=3 [encoder]=4 [pipeline]=5)
status=0
for folder in "${!rank[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -n 's#.*"qr/\([a-z]*\)/.*#\1#p' <<<"$line")
    [ -n "$target" ] || continue
    if [ -z "${rank[$target]+x}" ]; then
      echo "$file includes from unknown folder qr/$target"; status=1
    elif [ "$target" != "$folder" ] && [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      echo "$file (qr/$folder) includes from qr/$target, which is not below it"; status=1
    fi
  done < <(grep -Hn '#include "qr/' "$folder"/*.h "$folder"/*.cpp 2>/dev/null || true)
done
[ $status -eq 0 ] && echo "qr/ folders include only downwards"
exit $status
