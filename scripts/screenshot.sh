#!/bin/sh
# Takes docs/screenshot.png: the program on a virtual X display (Xvfb) under a window
# manager (openbox), expanded, with a generated code, a logo and a caption; and
# docs/screenshot-check.png: the same with a logo too large for level L, so that the
# scannability check shows its red badge and reason; and docs/screenshot-en.png: that case
# under an English locale, its reason written whole. Needs xvfb, x11-utils, openbox, scrot,
# librsvg2-bin and a built program:
#   cmake -S . -B build -G Ninja && ninja -C build lumetta
#   scripts/screenshot.sh [build folder]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
program=$build/app/lumetta
if [ ! -x "$program" ]; then
  echo "no program at $program; build it first (ninja -C $build lumetta)" >&2
  exit 1
fi
for tool in xvfb-run xwininfo openbox scrot rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (Debian: xvfb, x11-utils, openbox, scrot, librsvg2-bin)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
# A settings folder of its own: remembered settings of the user must not change the pictures.
export XDG_CONFIG_HOME="$work/config"

# The logo is the program's own icon.
rsvg-convert -w 64 -h 64 "$root/app/lumetta.svg" -o "$work/logo.png"
mkdir -p "$root/docs"

cat >"$work/take.sh" <<'INNER'
#!/bin/sh
# Runs inside the virtual display: start the program, wait for its window, capture, end it.
set -eu
program=$1 option=$2 logo=$3 out=$4
# A window manager, as on a desktop: it frames the window and keeps dialogs above it.
openbox &
wm=$!
sleep 1
"$program" "$option" "$logo" &
pid=$!
tries=0
until xwininfo -root -tree 2>/dev/null | grep -q '"Lumetta"'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ]; then
    echo "the window did not appear" >&2
    kill "$pid" "$wm"
    exit 1
  fi
  sleep 0.1
done
# Time for the check to read the picture back and the badge to show.
sleep 2
# Capture the window with the frame the window manager draws around it (its extents are
# in _NET_FRAME_EXTENTS: left, right, top, bottom).
extents=$(xprop -name Lumetta _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
geometry=$(xwininfo -name Lumetta | awk -v e="$extents" '
  BEGIN {split(e, f, " ")}
  /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width:/ {w=$NF} /Height:/ {h=$NF}
  END {printf "%d,%d,%d,%d", x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4]}')
scrot -o -a "$geometry" "$out"
kill "$pid" "$wm"
wait "$pid" 2>/dev/null || true
INNER

# The third is the English interface, which an English locale selects.
for shot in "--demo screenshot.png C.UTF-8" "--demo-unreadable screenshot-check.png C.UTF-8" \
  "--demo-unreadable screenshot-en.png en_US.UTF-8"; do
  set -- $shot
  # Each shot starts as a first run: settings one shot keeps must not change the next.
  xvfb-run -a -s "-screen 0 1280x600x24" env QT_QPA_PLATFORM=xcb LANG="$3" LC_ALL= XDG_CONFIG_HOME="$work/config-$2" \
    sh "$work/take.sh" "$program" "$1" "$work/logo.png" "$work/$2"
  cp "$work/$2" "$root/docs/$2"
  echo "wrote $root/docs/$2"
done
