#!/usr/bin/env bash
# Installs what is missing, builds the program and the command line
# (build/release/cli/lumetta-qr) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMETTA_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target lumetta lumetta-qr lumetta-qr-check
exec build/release/app/lumetta "$@"
