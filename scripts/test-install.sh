#!/usr/bin/env bash
# Installs a built tree (default build/check) into a temporary prefix and builds and runs
# examples/hello and examples/picture against it: through find_package with the shared
# and with the static libraries, and through pkg-config. Then configures, builds and installs the encoder
# alone with Qt, zxing-cpp, libpng and libjpeg hidden from CMake, and builds the example
# against that too. Each run of the example is compared with lumetta-qr --matrix.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/check}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
text='Hello from an installed Lumetta'

# The example's rows ("##" dark, "  " light) as lumetta-qr --matrix prints them.
expected=$("$build/cli/lumetta-qr" --level M --matrix -- "$text")
check_example() {
  local program=$1 how=$2
  local printed
  printed=$("$program" "$text" | sed 's/##/1/g; s/  /0/g')
  if [ "$printed" != "$expected" ]; then
    echo "test-install: the example built with $how prints another symbol than lumetta-qr" >&2
    exit 1
  fi
  echo "test-install: example built with $how: ok"
}

build_example() {  # prefix, name, extra CMake arguments...
  local prefix=$1 name=$2; shift 2
  cmake -S examples/hello -B "$work/$name" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
  cmake --build "$work/$name" >/dev/null
}

# The folder the libraries went to under a prefix (lib, or lib/<multiarch> under /usr).
libdir() { dirname "$(find "$1" -name 'liblumetta-qr.so' | head -n 1)"; }

# README's example is the program built here.
if ! sed -n '/^```cpp$/,/^```$/p' README.md | sed '1d;$d' | grep -v '^```' | diff -q - examples/hello/hello.cpp >/dev/null; then
  echo "test-install: README's C++ example differs from examples/hello/hello.cpp" >&2
  exit 1
fi

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
lib=$(libdir "$prefix")
build_example "$prefix" shared
LD_LIBRARY_PATH=$lib check_example "$work/shared/hello" "find_package (shared)"
build_example "$prefix" static -DLUMETTA_STATIC=ON
check_example "$work/static/hello" "find_package (static)"
if ldd "$work/static/hello" | grep -q lumetta; then
  echo "test-install: the static example links a shared Lumetta library" >&2
  exit 1
fi
export PKG_CONFIG_PATH=$lib/pkgconfig
# shellcheck disable=SC2046  # the flags are words
c++ -std=c++20 -o "$work/pc-hello" examples/hello/hello.cpp $(pkg-config --cflags --libs lumetta-qr)
LD_LIBRARY_PATH=$lib check_example "$work/pc-hello" "pkg-config"
# The picture writer and the check: a PNG that zbar reads back, shared and static.
for kind in shared static; do
  cmake -S examples/picture -B "$work/picture-$kind" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DLUMETTA_STATIC=$([ $kind = static ] && echo ON || echo OFF) >/dev/null
  cmake --build "$work/picture-$kind" >/dev/null
  LD_LIBRARY_PATH=$lib "$work/picture-$kind/picture" "$text" "$work/$kind.png"
  if [ "$(zbarimg -q --raw "$work/$kind.png" 2>/dev/null)" != "$text" ]; then
    echo "test-install: zbar does not read the picture example's PNG ($kind)" >&2
    exit 1
  fi
done
# shellcheck disable=SC2046
c++ -std=c++20 -o "$work/pc-picture" examples/picture/picture.cpp $(pkg-config --cflags --libs lumetta-picture lumetta-check)
LD_LIBRARY_PATH=$lib "$work/pc-picture" "$text" "$work/pc.svg"
echo "test-install: picture example built with find_package (shared, static) and pkg-config: ok"

# The encoder alone: none of the picture, check or program dependencies is looked for.
cmake -S . -B "$work/encoder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMETTA_WERROR=ON \
  -DLUMETTA_BUILD_APP=OFF -DLUMETTA_BUILD_CLI=OFF -DLUMETTA_BUILD_TESTS=OFF \
  -DLUMETTA_BUILD_PICTURE=OFF -DLUMETTA_BUILD_CHECK=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_ZXing=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_JPEG=ON --no-warn-unused-cli \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$work/encoder" >/dev/null
cmake --install "$work/encoder" --prefix "$work/encoder-prefix" >/dev/null
if [ -e "$work/encoder-prefix/include/lumetta/write.h" ] || [ -e "$work/encoder-prefix/bin" ]; then
  echo "test-install: the encoder alone installed more than the encoder" >&2
  exit 1
fi
build_example "$work/encoder-prefix" encoder-only
LD_LIBRARY_PATH=$(libdir "$work/encoder-prefix") check_example "$work/encoder-only/hello" "the encoder alone"
