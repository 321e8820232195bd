#!/usr/bin/env bash
# Builds the Debian packages lumetta and lumetta-dev with cpack from a built tree
# (default build/check), checks them with lintian (no errors allowed), unpacks both with
# dpkg -x into a temporary folder and runs lumetta-qr --version and the example
# (examples/hello, built against the unpacked lumetta-dev) from there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/check}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
packages=("$work"/lumetta_*.deb "$work"/lumetta-dev_*.deb)
for deb in "${packages[@]}"; do
  [ -f "$deb" ] || { echo "test-deb: cpack made no $deb" >&2; exit 1; }
  echo "test-deb: $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
done
lintian --fail-on error "${packages[@]}"

root=$work/root
for deb in "${packages[@]}"; do dpkg -x "$deb" "$root"; done
"$root/usr/bin/lumetta-qr" --version
lib=$(dirname "$(find "$root" -name 'liblumetta-qr.so.1' | head -n 1)")
cmake -S examples/hello -B "$work/hello" -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$work/hello" >/dev/null
text='Hello from the package'
if [ "$(LD_LIBRARY_PATH=$lib "$work/hello/hello" "$text" | sed 's/##/1/g; s/  /0/g')" != \
  "$("$root/usr/bin/lumetta-qr" --level M --matrix -- "$text")" ]; then
  echo "test-deb: the example built against the package prints another symbol than its lumetta-qr" >&2
  exit 1
fi
echo "test-deb: packages built, lintian found no errors, the unpacked programs run"
