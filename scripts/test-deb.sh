#!/usr/bin/env bash
# Builds the Debian packages lumetta and lumetta-dev with cpack from a built tree
# (default build/check), checks them with lintian (no errors allowed), unpacks both with
# dpkg -x into a temporary folder and runs lumetta-qr --version and the example
# (examples/hello, built against the unpacked lumetta-dev) from there; validates the AppStream
# entry and the desktop entry as installed.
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
# What software centres and menus read: the AppStream entry and the desktop entry it launches.
metainfo=$root/usr/share/metainfo/org.example.lumetta.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo"
launched=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$root/usr/share/applications/$launched" ] || { echo "test-deb: the AppStream entry launches $launched, which the package lacks" >&2; exit 1; }
desktop_hints=$(desktop-file-validate "$root/usr/share/applications/$launched" 2>&1) || { echo "$desktop_hints" >&2; exit 1; }
[ -z "$desktop_hints" ] || { echo "test-deb: desktop-file-validate: $desktop_hints" >&2; exit 1; }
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
