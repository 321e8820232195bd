#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, if missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libzxing-dev
  libbenchmark-dev libqrencode-dev zbar-tools libzbar-dev
  libpng-dev libjpeg62-turbo-dev librsvg2-bin
  qt6-svg-dev poppler-utils qt6-translations-l10n
  clang libclang-rt-14-dev
  dpkg-dev file lintian appstream desktop-file-utils
  dosfstools exfatprogs exfat-fuse fusefat
  python3-numpy python3-pil python3-segno zint libzint-dev ccache
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
