#!/bin/sh
# Configures a Release build with the benchmarks in build-bench/, builds the benchmark
# program and runs it: our encoder against libqrencode and, when the build finds it, Zint,
# with our time / theirs for each size at the end. Extra arguments go to the benchmark and override the defaults
# below (e.g. --benchmark_filter=encode --benchmark_repetitions=1).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
generator=
if command -v ninja >/dev/null 2>&1; then generator="-G Ninja"; fi
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" $generator -DCMAKE_BUILD_TYPE=Release -DLUMETTA_BUILD_BENCH=ON \
  -DLUMETTA_BUILD_APP=OFF -DLUMETTA_BUILD_CLI=OFF -DLUMETTA_BUILD_TESTS=OFF
cmake --build "$build" --target lumetta_bench -j "${JOBS:-2}"
# The machine may be busy: five repetitions each, and the table takes their medians.
exec "$build/bench/lumetta_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
