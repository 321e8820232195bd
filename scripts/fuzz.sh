#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS
# (default 60), starting from its seed corpus in fuzz/corpus/<name>. New inputs go to
# build/fuzz/corpus/<name>; a finding is saved under build/fuzz/findings/<name>/.
# Exits non-zero when any target finds something.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: symbol_matrix picture cli_arguments
#                                             batch_lines settings_reading picture_reader
#                                             check_entry
#   FUZZ_FLAGS='-max_len=256' scripts/fuzz.sh 3600 symbol_matrix   extra libFuzzer flags
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(symbol_matrix picture cli_arguments batch_lines settings_reading picture_reader check_entry)

# Longest input per target: room for a version-40 text, a long text in a picture, a long
# argument vector, many batch lines (long ones are padded inside the target), a box's
# text or a whole settings file, a small picture file, and settings with a short text and
# pixels for the check.
declare -A max_len=([symbol_matrix]=3200 [picture]=1200 [cli_arguments]=512 [batch_lines]=4096
  [settings_reading]=1536 [picture_reader]=8192 [check_entry]=1024)

build=build/fuzz
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETTA_WERROR=ON \
  -DLUMETTA_BUILD_FUZZ=ON -DLUMETTA_BUILD_APP=OFF -DLUMETTA_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
passed=0
failed=0
for t in "${targets[@]}"; do
  echo "== Fuzzing $t for ${seconds}s =="
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  # -timeout: one input running longer than 10 s is a finding.
  # shellcheck disable=SC2086
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -max_len="${max_len[$t]}" -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    ${FUZZ_FLAGS:-} "$build/corpus/$t" "fuzz/corpus/$t"; then
    passed=$((passed + 1))
  else
    echo "FINDING in $t: reproduce with $build/fuzz/fuzz_$t $build/findings/$t/<file>"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
