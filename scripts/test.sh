#!/usr/bin/env bash
# Installs what is missing, builds and runs every test twice: a normal build with
# warnings as errors, then a build with the address and undefined-behaviour sanitizers,
# then the threaded encoding and check tests alone under ThreadSanitizer, then the fuzz targets
# (clang, libFuzzer) for half a minute each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

echo "== Build and test (warnings as errors) =="
run_suite build/check -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETTA_WERROR=ON

echo "== The example against an installed tree (find_package, pkg-config, the encoder alone) =="
scripts/test-install.sh build/check

echo "== Debian packages (cpack, lintian, the unpacked programs) =="
scripts/test-deb.sh build/check

echo "== Build and test (address and undefined-behaviour sanitizers) =="
# intercept_tls_get_addr=0: the leak checker misreads the thread-local blocks of a library
# loaded at run time (the check plugin) on this glibc and its tracer crashes; the other
# thread-local storage is still scanned.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DLUMETTA_WERROR=ON -DLUMETTA_SANITIZE=ON

echo "== Threaded encoding, checks and PNG strips under ThreadSanitizer =="
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETTA_WERROR=ON -DLUMETTA_TSAN=ON \
  -DLUMETTA_BUILD_APP=OFF -DLUMETTA_BUILD_CLI=OFF
cmake --build build/tsan -j "$jobs" --target test_pipeline_threads test_check_threads test_picture_strips
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/test_pipeline_threads
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/check/test_check_threads
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/picture/test_picture_strips

echo "== Fuzz targets (clang, libFuzzer with address and undefined-behaviour sanitizers) =="
scripts/fuzz.sh 30
