#!/bin/sh
# Takes docs/screenshots/style-panel.png (the window with a styled code and its 样式 panel
# open beside it) and docs/screenshots/symbol-options.png (设置 › 符号选项…) on a virtual X
# display under openbox, as scripts/screenshot.sh does, and docs/screenshots/styles.png, a
# sheet of styled codes written by lumetta-qr. Needs xvfb, x11-utils, openbox, scrot,
# xdotool, imagemagick and a built program and command line:
#   scripts/screenshot-styles.sh [build folder]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
program=$build/app/lumetta
qr=$build/cli/lumetta-qr
for tool in xvfb-run xwininfo xdotool openbox scrot convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
out=$root/docs/screenshots
mkdir -p "$out"

# A first run's settings but for the look: the dusk preset with a rounded frame and caption.
mkdir -p "$work/config/Lumetta"
cat >"$work/config/Lumetta/Lumetta.conf" <<'CONF'
[qr]
level=1
[window]
expanded=true
[style]
moduleShape=2
moduleScale=90
finderShape=1
finderCenter=1
fill=1
fillAngle=45
fillStops="7023373,5053290"
frame=2
caption=SCAN ME
CONF

cat >"$work/take.sh" <<'INNER'
#!/bin/sh
set -eu
program=$1 work=$2
openbox &
wm=$!
sleep 1
"$program" &
pid=$!
tries=0
until xwininfo -root -tree 2>/dev/null | grep -q '"Lumetta"'; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || { kill "$pid" "$wm"; exit 1; }
  sleep 0.1
done
sleep 1
# The window at the screen's left, so that the panel opens beside it on the screen.
xdotool search --name '^Lumetta$' | while read -r w; do xdotool windowmove "$w" 10 30 2>/dev/null || true; done
sleep 1
# The client area's corner on the screen; the controls' places are fixed below the menu bar,
# whose height is what the client area has beyond the 342 pixels of its controls.
eval "$(xwininfo -name Lumetta | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF} /Height:/ {print "h=" $NF}')"
click() { xdotool mousemove $((x + $1)) $((y + $2)) click 1; sleep "$3"; }
menu=$((h - 342))
# Generate, then open the 样式 panel with its button beside the colours.
click 519 $((menu + 315)) 2
click 749 $((menu + 104)) 2
# Choose 暮色 in the presets box by the keyboard; the preview follows.
eval "$(xwininfo -name 样式 | awk '/Absolute upper-left X/ {print "px=" $NF} /Absolute upper-left Y/ {print "py=" $NF}')"
xdotool mousemove $((px + 234)) $((py + 49)) click 1
sleep 1
xdotool key Down Down Down Down Down Return
sleep 3
xdotool mousemove 0 0
scrot -o "$work/panel-full.png"
# The symbol options: 设置 › 符号选项….
click 80 10 1
xdotool key y
sleep 2
scrot -o "$work/symbol-full.png"
kill "$pid" "$wm"
wait "$pid" 2>/dev/null || true
INNER

xvfb-run -a -s "-screen 0 1600x900x24" env QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL= XDG_CONFIG_HOME="$work/config" \
  sh "$work/take.sh" "$program" "$work"
cp "$work/panel-full.png" "$work/symbol-full.png" /tmp/wpre_shots/ 2>/dev/null || true
/usr/bin/python3 - "$work/panel-full.png" "$out/style-panel.png" 0 0 1300 580 <<'PY'
import sys
from PIL import Image
src, dst, *box = sys.argv[1:]
Image.open(src).crop(tuple(int(v) for v in box)).convert("P", palette=Image.ADAPTIVE, colors=128).save(dst, optimize=True)
PY
/usr/bin/python3 - "$work/symbol-full.png" "$out/symbol-options.png" 0 0 815 395 <<'PY'
import sys
from PIL import Image
src, dst, *box = sys.argv[1:]
Image.open(src).crop(tuple(int(v) for v in box)).convert("P", palette=Image.ADAPTIVE, colors=128).save(dst, optimize=True)
PY

# The sheet: six styled codes, each read back by the check as it is written.
rsvg-convert -w 128 -h 128 "$root/app/lumetta.svg" -o "$work/logo.png"
url=https://example.org/lumetta
"$qr" -s 240 --check --module-shape dot --module-scale 85 -o "$work/1.png" "$url"
"$qr" -s 240 --check --module-shape connected --fill linear:45:0D2B6B,6A1B4D -o "$work/2.png" "$url"
"$qr" -s 240 --check --finder-shape circle --finder-center dot --fill radial:6A1B4D,0D2B6B -o "$work/3.png" "$url"
"$qr" -s 240 --check -l H --logo "$work/logo.png" --logo-size 25 --knockout -o "$work/4.png" "$url"
"$qr" -s 240 --check --style rounded --frame rounded --caption 'SCAN ME' -o "$work/5.png" "$url"
"$qr" -s 240 --check --micro -o "$work/6.png" 'Lumetta 12345'
/usr/bin/python3 - "$work" "$out/styles.png" <<'PY'
import sys
from PIL import Image
work, dst = sys.argv[1:]
codes = [Image.open(f"{work}/{i}.png").convert("RGB") for i in range(1, 7)]
cell_w, cell_h, gap = 240, max(c.height for c in codes), 16
sheet = Image.new("RGB", (3 * cell_w + 4 * gap, 2 * cell_h + 3 * gap), "white")
for i, code in enumerate(codes):
    x = gap + (i % 3) * (cell_w + gap) + (cell_w - code.width) // 2
    y = gap + (i // 3) * (cell_h + gap) + (cell_h - code.height) // 2
    sheet.paste(code, (x, y))
sheet.save(dst, optimize=True)
PY
echo "wrote $out/style-panel.png $out/symbol-options.png $out/styles.png"
