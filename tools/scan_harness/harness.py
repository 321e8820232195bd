#!/usr/bin/python3
"""Random-picture harness for the scannability check.

Makes N random QR code pictures over the options of the command line and the window,
asks the check for its verdict, decides the truth with two independent readers (zxing-cpp
and zbar, see readers.cpp) at full size and under phone-like conditions, and prints the
confusion matrix verdict x truth, false greens and false reds with reproducers.

    cmake --build build/check --target lumetta-qr scan_harness_readers scan_harness_verdict scan_harness_window
    /usr/bin/python3 tools/scan_harness/harness.py --build build/check -n 500 --seed 1 --out /tmp/harness

Half the pictures come from `lumetta-qr --check` (verdict: exit status 3 is red, a
"warning:" line amber, otherwise green); half are composed by the window's own code
(scan_harness_window: the symbol centred on the 300 px surface, or a canvas of the
picture's size above 300; a logo of 5-50 % of the side in four kinds; a caption over or
below the code), which also asks the check with the window's remedies (修复). Without that
program (no Qt), they are composed here the same way and judged by scan_harness_verdict.
Every remedy offered, on the command line ("try: -l Q -s 400") or in the window, is
applied and the repaired picture judged like the others.

Truth, from the readers (a read counts only when the bytes, and the text the reader
shows, equal the text):
  red    no reader reads the picture at full size;
  green  some reader reads it at full size, both readers read 4 of the 5 pictures (full
         size and the 4 conditions), and under every condition at least one reads it;
  amber  everything else.
An inverted picture (light modules on a dark ground) is read by the readers as shipped
only once inverted, which some phone apps try and others do not: such a read counts for
"some reader reads it" but not for "both readers read it", so an inverted picture is amber
at best. The report also gives the agreement with inverted reads counted in full.
Conditions: "far" (downscaled to 2.5 px per module), "blur" (3 px per module, Gaussian
blur sigma 1 px), "jpeg" (3 px per module, JPEG quality 60), "tilt" (4 px per module,
turned 5-10 degrees, mild perspective, noise). A picture whose modules are already smaller
is taken as it is. "Lost under most conditions": no reader reads it under 3 or 4 of them.

Half the command-line cases (--styled) also draw style options at random: module shape and
scale, finder ring and centre, alignment, a linear or radial fill, finder colours, a
transparent PNG over a placed-on colour, a frame with a caption, a logo with or without
knock-out; the report adds the matrix of the styled cases and their remedies (the style's
remedies, "--module-scale 80", "--finder-shape square --finder-center square", darker
finder or fill colours, are applied like the others). The same share of the window's cases
(scan_harness_window) draws what its 样式 panel offers, at random: module shape and scale,
finder ring and centre and their colours, alignment, a linear (any angle) or radial fill of
two to six colours, a transparent background over a placed-on colour, knock-out with its
margin and plate under the window's logo, a frame with or without a caption above or
below; a transparent picture is written with alpha and read over its placed-on colour, and
the change 修复 offers (larger dots, square finders, knock-out, darker colours) is composed
and judged like the others. The report gives the styled and unstyled matrices of each half.

Every case is seeded from (seed, index), so `--only 42` makes case 42 of a run again.
Results go to OUT/results.jsonl; the pictures and texts of the cases listed in the report
stay in OUT (all of them with --keep-all).
"""

import argparse
import io
import json
import math
import os
import random
import shlex
import shutil
import subprocess
import sys
import time
from multiprocessing import Pool

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

Image.MAX_IMAGE_PIXELS = None  # pictures of up to 10000 x 10000 pixels are made here on purpose
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SURFACE = 300  # the window's drawing surface
LEVELS = "LMQH"
# Version-40 capacity in characters (bytes for byte mode) by level.
CAPACITY = {
    "numeric": {"L": 7089, "M": 5596, "Q": 3993, "H": 3057},
    "alnum": {"L": 4296, "M": 3391, "Q": 2420, "H": 1852},
    "byte": {"L": 2953, "M": 2331, "Q": 1663, "H": 1273},
    "chinese": {"L": 2953, "M": 2331, "Q": 1663, "H": 1273},
}
ALNUM = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"
WORDS = ["https://example.com/", "shop", "item", "?id=", "&ref=", "hello", "world", "mail", "tel:", "wifi",
         "WIFI:T:WPA;S:home;P:", "BEGIN:VCARD", "lumetta", "2026", "coffee", "the", "quick", "brown", "fox"]
CAPTIONS = ["扫一扫", "Scan me", "关注我们 Follow us", "www.example.com", "二维码", "Wi-Fi"]
CONDITIONS = ["far", "blur", "jpeg", "tilt"]


# ---------------------------------------------------------------- random settings

def make_text(rng, mode, budget):
    """A text of the mode whose UTF-8 form (or character count) stays within budget."""
    if mode == "numeric":
        return "".join(rng.choice("0123456789") for _ in range(budget))
    if mode == "alnum":
        text = "".join(rng.choice(ALNUM) for _ in range(budget))
        return text.strip() or "A"
    if mode == "byte":
        text = ""
        while len(text) < budget:
            text += rng.choice(WORDS) if rng.random() < 0.7 else chr(rng.randint(33, 126))
        return text[:budget]
    parts, size = [], 0  # Chinese with some ASCII: 3 bytes a character
    while True:
        ch = chr(rng.randint(0x4E00, 0x9FA5)) if rng.random() < 0.75 else rng.choice("abc 123,.")
        n = len(ch.encode())
        if size + n > budget:
            break
        parts.append(ch)
        size += n
    return "".join(parts) or "码"


def text_budget(rng, mode, level, eci):
    cap = CAPACITY[mode][level] - (4 if eci else 0)
    if rng.random() < 0.5:  # short texts, as most are
        return max(1, int(math.exp(rng.uniform(0, math.log(cap * 0.98)))))
    version = rng.randint(1, 40)  # spread over the versions
    share = lambda v: max(0.0, ((17 + 4 * v) ** 2 - 250) / (181 ** 2 - 250))
    return max(1, int(cap * 0.97 * rng.uniform(share(version - 1), share(version))))


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def colour_of_luminance(rng, target):
    """A colour of a random hue whose relative luminance is about target."""
    hue = [rng.random() for _ in range(3)]
    top = max(hue) or 1.0
    hue = [h / top for h in hue]

    def at(p):  # 0..1 scales the hue up from black, 1..2 blends it to white
        if p <= 1:
            return tuple(round(255 * h * p) for h in hue)
        t = p - 1
        return tuple(round(255 * (h + (1 - h) * t)) for h in hue)

    lo, hi = 0.0, 2.0
    for _ in range(30):
        mid = (lo + hi) / 2
        if luminance(at(mid)) < target:
            lo = mid
        else:
            hi = mid
    return at((lo + hi) / 2)


def colour_pair(rng):
    """Dark and light colours (RRGGBB) with a contrast drawn from 1.05 to 21."""
    if rng.random() < 0.3:
        return (0, 0, 0), (255, 255, 255)
    ratio = math.exp(rng.uniform(math.log(1.05), math.log(21)))
    light_min = max(0.0, 0.05 * ratio - 0.05)
    light = colour_of_luminance(rng, rng.uniform(light_min, 1.0) if light_min < 1 else 1.0)
    dark_l = max(0.0, (luminance(light) + 0.05) / ratio - 0.05)
    dark = colour_of_luminance(rng, dark_l)
    return dark, light


def hex6(rgb):
    return "%02X%02X%02X" % tuple(rgb)


def picture_size(rng, modules, largest):
    if rng.random() < 0.03:
        return min(largest, rng.randint(2500, 10000))
    # The programs refuse a picture smaller than the symbol and its two-module border.
    smallest = modules + 4
    low = smallest if rng.random() < 0.15 else max(smallest, int(1.2 * smallest))
    return max(smallest, min(largest, int(math.exp(rng.uniform(math.log(low), math.log(max(low + 1, 2000)))))))


# ---------------------------------------------------------------- the program under test

HERE = os.path.dirname(os.path.abspath(__file__))


def jsqr_available():
    return shutil.which("node") is not None and os.path.isdir(os.path.join(HERE, "node_modules", "jsqr"))


class Runner:
    """The programs of one worker; the readers stay running and answer one picture a line."""

    def __init__(self, build, jsqr):
        self.qr = os.path.join(build, "cli", "lumetta-qr")
        self.verdict = os.path.join(build, "tools", "scan_harness", "scan_harness_verdict")
        self.window = os.path.join(build, "tools", "scan_harness", "scan_harness_window")
        self.commands = [([os.path.join(build, "tools", "scan_harness", "scan_harness_readers")], ("zxing", "zbar"))]
        if jsqr:
            self.commands.append((["node", os.path.join(HERE, "jsqr_reader.js")], ("jsqr",)))
        self.processes = None

    def qr_run(self, args, text, as_argument=False):
        if as_argument:  # TEXT on the command line rather than standard input
            return subprocess.run([self.qr] + args + ["--", text], capture_output=True)
        return subprocess.run([self.qr] + args + ["-"], input=text.encode(), capture_output=True)

    def read(self, path, text):
        """[zxing, zbar] or [zxing, zbar, jsqr]: Y, I, W:HEX or N each (see readers.cpp)."""
        if self.processes is None:
            self.processes = [subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                               bufsize=1) for command, _ in self.commands]
        request = path + "\t" + text.encode().hex() + "\n"
        for process in self.processes:
            process.stdin.write(request)
            process.stdin.flush()
        answers = []
        for process, (_, names) in zip(self.processes, self.commands):
            line = process.stdout.readline()
            answer = dict(item.split("=", 1) for item in line.split() if "=" in item)
            if any(name not in answer for name in names):
                raise RuntimeError("the readers answered %r for %s" % (line, path))
            answers += [answer[name] for name in names]
        return answers


def option_list(s):
    args = ["-l", s["level"], "-s", str(s["size"])]
    if s["fg"] != "000000":
        args += ["--fg", s["fg"]]
    if s["bg"] != "FFFFFF":
        args += ["--bg", s["bg"]]
    if s["gradient"]:
        args.append("--gradient")
    if s["eci"]:
        args.append("--eci")
    for option, value in s.get("style", {}).items():
        args += [option] if value is True else [option, str(value)]
    return args


SHAPES = ["square", "dot", "rounded", "connected", "hbar", "vbar"]
FINDER_RINGS = ["square", "rounded", "circle"]
FINDER_CENTRES = ["square", "rounded", "dot"]


def random_stops(rng, light, count):
    """Fill colours against the light colour: mostly dark enough, now and then one too light."""
    stops = []
    for _ in range(count):
        target = rng.uniform(0.0, 0.12) if rng.random() < 0.85 else rng.uniform(0.12, 0.7)
        stops.append(hex6(colour_of_luminance(rng, min(target, luminance(light)))))
    return stops


def random_style(rng, s, stem):
    """The command line's style options, each drawn at random (an ordered option -> value)."""
    light = tuple(int(s["bg"][i:i + 2], 16) for i in (0, 2, 4))
    style = {}
    if rng.random() < 0.7:
        style["--module-shape"] = rng.choice(SHAPES)
    if rng.random() < 0.5:
        style["--module-scale"] = rng.choice([50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100])
    if rng.random() < 0.6:
        style["--finder-shape"] = rng.choice(FINDER_RINGS)
    if rng.random() < 0.6:
        style["--finder-center"] = rng.choice(FINDER_CENTRES)
    if rng.random() < 0.2:
        style["--alignment"] = "modules"
    if rng.random() < 0.35 and not s["gradient"]:
        stops = ",".join(random_stops(rng, light, rng.choice([2, 2, 3])))
        style["--fill"] = ("linear:%d:" % rng.randrange(0, 360) if rng.random() < 0.6 else "radial:") + stops
    if rng.random() < 0.25:
        style["--finder-fg"] = random_stops(rng, light, 1)[0]
    if rng.random() < 0.15:
        style["--finder-center-fg"] = random_stops(rng, light, 1)[0]
    if s["format"] == "png" and rng.random() < 0.2:
        style["--transparent"] = True
        style["--placed-on"] = s["bg"] if rng.random() < 0.5 else hex6(colour_of_luminance(rng, rng.uniform(0.5, 1)))
    if rng.random() < 0.15:
        style["--frame"] = rng.choice(["square", "rounded"])
        if rng.random() < 0.6:
            style["--caption"] = rng.choice(CAPTIONS)
            style["--caption-side"] = rng.choice(["below", "above"])
    if rng.random() < 0.2:
        logo = stem + "-logo.png"
        make_logo(rng, rng.choice(["white", "dark", "photo", "framed"])).save(logo)
        style["--logo"] = logo
        style["--logo-size"] = rng.choice([10, 15, 20, 25, 30])
        if rng.random() < 0.6:
            style["--knockout"] = True
    return style


def placed(img, s):
    """A transparent picture as it is placed: over its placed-on colour."""
    style = s.get("style", {})
    if "--transparent" not in style or img.mode not in ("RGBA", "LA", "P"):
        return img.convert("RGB")
    under = Image.new("RGBA", img.size, "#" + style["--placed-on"])
    return Image.alpha_composite(under, img.convert("RGBA")).convert("RGB")


def symbol_layout(modules, size):
    """The painter's placement: module pixels and the symbol's top-left in the picture."""
    q = modules + 4
    o = max(size, q)
    k = int(o / q)
    return k, (o - modules * k) // 2


def dark_row_colour(gradient, rgb, row, height):
    r, g, b = rgb
    if (r, g, b) == (0, 0, 0):
        return (0, 0, 0)
    if not gradient:
        return (r, g, b)
    clamp = lambda v: max(0, min(255, v))
    bound = lambda v: max(0, min(v, 255 + height))
    return (clamp(int(bound(r) - row / 4.0)), clamp(int(bound(g) - row / 2.0)), clamp(bound(b) - row))


# ---------------------------------------------------------------- window composition

def make_logo(rng, kind):
    n = 160
    if kind == "white":
        return Image.new("RGB", (n, n), (255, 255, 255))
    if kind == "dark":
        img = Image.new("RGB", (n, n), (20, 30, 70))
        ImageDraw.Draw(img).ellipse((40, 40, 120, 120), fill=(250, 250, 250))
        return img
    noise = np.random.default_rng(rng.getrandbits(32)).integers(30, 230, (6, 6, 3), dtype=np.uint8)
    photo = Image.fromarray(noise, "RGB").resize((n, n), Image.BICUBIC)
    if kind == "photo":
        return photo
    framed = Image.new("RGB", (n, n), (255, 255, 255))  # photo with its own white margin
    framed.paste(photo.resize((n - 40, n - 40), Image.BILINEAR), (20, 20))
    return framed


def window_arguments(rng, s, stem, scratch):
    """Arguments of scan_harness_window: the window's own composition, with a logo of 5-50 %
    of the side in four kinds and a caption over or below the code, as a user sets them."""
    args = [stem + ".txt", stem + ".png", s["level"], str(s["size"]), s["fg"], s["bg"]]
    if s["gradient"]:
        args.append("--gradient")
    if s["eci"]:
        args.append("--eci")
    shown = min(s["size"], SURFACE)  # the symbol's side on the surface
    at = (SURFACE - shown) // 2
    if rng.random() < 0.6:
        share = rng.uniform(0.05, 0.5)
        kind = rng.choice(["white", "dark", "photo", "photo_margin"])
        box = max(1, round(share * shown))  # the LOGO大小 box, surface pixels
        logo_path = os.path.join(scratch, "logo.png")
        make_logo(rng, kind).save(logo_path)
        args += ["--logo", logo_path, str(box)]
        s["logo"] = {"kind": kind, "box": box, "share": round(share, 3)}
    if rng.random() < 0.4:
        caption = rng.choice(CAPTIONS)
        points = rng.choice([9, 10, 12, 16, 24])
        place = rng.choice(["over", "below"])
        left = max(0, at + rng.randint(0, max(0, shown // 2)))
        top = rng.randint(at, at + max(0, shown - 20)) if place == "over" else min(SURFACE - 10, at + shown + 2)
        colour = "000000" if rng.random() < 0.6 else s["fg"]
        caption_path = stem + "-caption.txt"
        with open(caption_path, "w", encoding="utf-8") as f:
            f.write(caption)
        args += ["--caption", caption_path, str(points), str(left), str(top), colour]
        s["caption"] = {"text": caption, "points": points, "place": place, "at": [left, top]}
    if rng.random() < WORKER.get("styled", 0.5):
        s["style"] = window_style(rng, s, "logo" in s)
        for option, value in s["style"].items():
            args += [option] if value is True else [option, str(value)]
    return args


def window_style(rng, s, has_logo):
    """The 样式 panel's options, each drawn at random (an ordered option -> value, in the
    options of scan_harness_window)."""
    light = tuple(int(s["bg"][i:i + 2], 16) for i in (0, 2, 4))
    style = {}
    if rng.random() < 0.7:
        style["--module-shape"] = rng.choice(SHAPES)
    if rng.random() < 0.5:
        style["--module-scale"] = rng.randint(50, 100)
    if rng.random() < 0.6:
        style["--finder-shape"] = rng.choice(FINDER_RINGS)
    if rng.random() < 0.6:
        style["--finder-center"] = rng.choice(FINDER_CENTRES)
    if rng.random() < 0.2:
        style["--alignment"] = "modules"
    if rng.random() < 0.35 and not s["gradient"]:  # the fill box holds the vertical gradient too
        stops = ",".join(random_stops(rng, light, rng.choice([2, 2, 2, 3, 4, 6])))
        style["--fill"] = ("linear:%d:" % rng.randrange(0, 360) if rng.random() < 0.6 else "radial:") + stops
    if rng.random() < 0.25:
        style["--finder-fg"] = random_stops(rng, light, 1)[0]
    if rng.random() < 0.15:
        style["--finder-center-fg"] = random_stops(rng, light, 1)[0]
    if rng.random() < 0.2:
        style["--transparent"] = True
        style["--placed-on"] = s["bg"] if rng.random() < 0.5 else hex6(colour_of_luminance(rng, rng.uniform(0.5, 1)))
    if has_logo:
        if rng.random() < 0.6:
            style["--knockout"] = True
        if rng.random() < 0.4:
            style["--margin"] = rng.choice([0, 1, 1, 2, 3, 5])
        if rng.random() < 0.3:
            style["--plate"] = rng.choice(["square", "rounded"])
    if rng.random() < 0.15:
        style["--frame"] = rng.choice(["square", "rounded"])
        if rng.random() < 0.6:
            style["--frame-caption"] = rng.choice(CAPTIONS)
            style["--caption-side"] = rng.choice(["below", "above"])
    return style


def compose_window(rng, s, symbol_png, modules):
    size = s["size"]
    canvas_side = max(SURFACE, size)
    ratio = canvas_side / SURFACE if size > SURFACE else 1.0
    bg = tuple(int(s["bg"][i:i + 2], 16) for i in (0, 2, 4))
    fg = tuple(int(s["fg"][i:i + 2], 16) for i in (0, 2, 4))
    canvas = Image.new("RGB", (canvas_side, canvas_side), bg)
    at = (SURFACE - size) // 2 if size <= SURFACE else 0
    canvas.paste(Image.open(symbol_png).convert("RGB"), (at, at))
    k, top = symbol_layout(modules, size)
    side = modules * k
    settings = {"module": k, "symbol": [at + top, at + top, side]}
    darks = []
    for row in (min(top + 1, size), min(top + side, size)):
        c = hex6(dark_row_colour(s["gradient"], fg, row, size))
        if c not in darks:
            darks.append(c)
    settings["dark"] = darks

    if rng.random() < 0.6:
        share = rng.uniform(0.05, 0.5)
        kind = rng.choice(["white", "dark", "photo", "photo_margin"])
        box = max(1, round(share * min(size, SURFACE)))  # the LOGO大小 box, surface pixels
        logo_side = int(box * size / SURFACE) if size > SURFACE else box
        corner = (canvas_side - logo_side) // 2
        canvas.paste(make_logo(rng, kind).resize((logo_side, logo_side), Image.BILINEAR), (corner, corner))
        settings["logo"] = [corner, corner, logo_side, logo_side]
        s["logo"] = {"kind": kind, "box": box, "share": round(share, 3)}

    if rng.random() < 0.4:
        caption = rng.choice(CAPTIONS)
        points = rng.choice([10, 10, 12, 16, 24])
        font = ImageFont.truetype(FONT, max(1, round(points * 96 / 72 * ratio)))
        ascent, descent = font.getmetrics()
        width, height = math.ceil(font.getlength(caption)), ascent + descent
        place = rng.choice(["over", "below", "below_quiet"])
        sym_bottom = at + top + side
        x = max(0, (canvas_side - width) // 2 + rng.randint(-10, 10))
        if place == "over":
            y = rng.randint(at + top, max(at + top, sym_bottom - height))
        elif place == "below_quiet":
            y = sym_bottom + max(0, k // 2)
        else:  # below the picture, or at the canvas's foot when there is no room below it
            y = min(at + size + 2, canvas_side - height - 1)
        colour = (0, 0, 0) if rng.random() < 0.6 else fg
        ImageDraw.Draw(canvas).text((x, y), caption, font=font, fill=colour)
        x2, y2 = min(canvas_side, x + width), min(canvas_side, y + height)
        if x2 > x and y2 > y:
            settings["caption"] = [x, y, x2 - x, y2 - y]
        s["caption"] = {"text": caption, "points": points, "place": place, "at": [x, y]}
    return canvas, settings


# ---------------------------------------------------------------- phone-like conditions

def perspective_coeffs(src, dst):
    """Coefficients mapping output points dst to input points src (PIL's convention)."""
    rows, rhs = [], []
    for (x, y), (u, v) in zip(dst, src):
        rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y])
        rows.append([0, 0, 0, x, y, 1, -v * x, -v * y])
        rhs += [u, v]
    return np.linalg.solve(np.array(rows, float), np.array(rhs, float)).tolist()


def at_module_size(img, k, target):
    if k <= target:
        return img
    f = target / k
    return img.resize((max(1, round(img.width * f)), max(1, round(img.height * f))), Image.BOX)


def degrade(img, k, condition, rng):
    if condition == "far":
        return at_module_size(img, k, 2.5)
    if condition == "blur":
        return at_module_size(img, k, 3.0).filter(ImageFilter.GaussianBlur(1.0))
    if condition == "jpeg":
        buffer = io.BytesIO()
        at_module_size(img, k, 3.0).save(buffer, "JPEG", quality=60)
        return Image.open(io.BytesIO(buffer.getvalue())).convert("RGB")
    small = at_module_size(img, k, 4.0)
    corner = small.getpixel((0, 0))
    margin = max(8, small.width // 10)
    padded = Image.new("RGB", (small.width + 2 * margin, small.height + 2 * margin), corner)
    padded.paste(small, (margin, margin))
    angle = rng.uniform(5, 10) * rng.choice([-1, 1])
    turned = padded.rotate(angle, Image.BICUBIC, expand=True, fillcolor=corner)
    w, h = turned.size
    j = 0.03
    dst = [(0, 0), (w, 0), (w, h), (0, h)]
    src = [(x + rng.uniform(-j, j) * w, y + rng.uniform(-j, j) * h) for x, y in dst]
    warped = turned.transform((w, h), Image.PERSPECTIVE, perspective_coeffs(src, dst), Image.BICUBIC,
                              fillcolor=corner)
    pixels = np.asarray(warped, dtype=np.float32)
    pixels += np.random.default_rng(rng.getrandbits(32)).normal(0, 8, pixels.shape)
    return Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8), "RGB")


def judge(runner, img, k, text, rng, scratch):
    """What the readers make of the picture at full size and under each condition."""
    reads = {}
    for name in ["full"] + CONDITIONS:
        picture = img if name == "full" else degrade(img, k, name, rng)
        path = os.path.join(scratch, name + ".pgm")
        picture.convert("L").save(path)
        reads[name] = runner.read(path, text)
    return reads


def truth_of(reads, readers=2, inverted_in_full=False):
    """The truth from the first `readers` readers (2: zxing and zbar; 3: and jsQR)."""
    ok = lambda r: r in ("Y", "I")
    fully = (lambda r: r in ("Y", "I")) if inverted_in_full else (lambda r: r == "Y")
    full = [ok(r) for r in reads["full"][:readers]]
    both = sum(all(fully(r) for r in reads[c][:readers]) for c in CONDITIONS)
    none = sum(not any(ok(r) for r in reads[c][:readers]) for c in CONDITIONS)
    full_both = all(fully(r) for r in reads["full"][:readers])
    if not any(full):
        truth = "red"
    elif both + full_both >= len(CONDITIONS) and none == 0:
        truth = "green"
    else:
        truth = "amber"
    return {"truth": truth, "full_any": any(full), "full_both": all(full), "cond_both": both, "cond_none": none,
            "lost_most": none >= 3, "read_most_both": all(full) and both >= 3}


# ---------------------------------------------------------------- one case

def cli_verdict(result):
    err = (result.stdout.decode(errors="replace") + "\n" + result.stderr.decode(errors="replace")).strip()
    if result.returncode == 3:
        verdict = "red"
    elif result.returncode != 0:
        verdict = "error"
    elif "warning" in err:
        verdict = "amber"
    else:
        verdict = "green"
    return verdict, err.strip()


def remedies_from(message):
    """The option sets a message offers after "try:" (alternatives split by " or "); a
    "try:" in words ("try: level Q, size 400") is the same offer for people and is skipped."""
    offers = []
    for line in message.splitlines():
        for part in line.split("try:")[1:]:
            for offer in part.split(" or "):
                tokens = shlex.split(offer.strip().rstrip(".;"))
                if tokens and (tokens[0].startswith("-") or tokens[0] == "without"):
                    offers.append(tokens)
    return offers


def modules_of(runner, s, text):
    """The side in modules of the symbol the settings s make of text (a remedy's level, --eci
    or --optimize may change the version), or None when it cannot be made."""
    args = ["--matrix", "-l", s["level"]] + (["--eci"] if s["eci"] else [])
    if s.get("style", {}).get("--optimize"):
        args.append("--optimize")
    m = runner.qr_run(args, text)
    return len(m.stdout.decode().split()) if m.returncode == 0 else None


def apply_remedy(s, tokens):
    s = dict(s)
    i = 0
    while i < len(tokens):
        t = tokens[i]
        value = tokens[i + 1] if i + 1 < len(tokens) else None
        if t in ("-l", "--level") and value:
            s["level"], i = value, i + 2
        elif t in ("-s", "--size") and value:
            s["size"], i = int(value), i + 2
        elif t == "--fg" and value:
            s["fg"], i = value.upper(), i + 2
        elif t == "--bg" and value:
            s["bg"], i = value.upper(), i + 2
        elif t == "--eci":
            s["eci"], i = True, i + 1
        elif t == "--gradient":
            s["gradient"], i = True, i + 1
        elif t == "without" and value in ("--gradient", "--eci"):
            s[value[2:]], i = False, i + 2
        elif t in ("--optimize", "--knockout"):
            s["style"] = dict(s.get("style", {}), **{t: True})
            i += 1
        elif t in ("--module-shape", "--module-scale", "--finder-shape", "--finder-center", "--finder-fg",
                   "--finder-center-fg", "--fill", "--logo-size") and value:
            s["style"] = dict(s.get("style", {}), **{t: value})
            i += 2
        else:
            return None  # an option this harness does not know
    return s


WORKER = {}


def init_worker(build, out, options):
    WORKER.update(options)
    WORKER["runner"] = Runner(build, options["jsqr"])
    WORKER["out"] = out
    WORKER["scratch"] = os.path.join(out, "scratch", str(os.getpid()))
    os.makedirs(WORKER["scratch"], exist_ok=True)


def run_case(args):
    try:
        return make_case(*args)
    except Exception as failure:  # reported with the case, the run goes on
        return {"index": args[1], "error": "%s: %s" % (type(failure).__name__, failure)}


def letters(n):
    """A fixed text of n lower-case letters and digits (byte mode)."""
    rng = random.Random(n)
    return "".join(rng.choice("abcdefghijklmnopqrstuvwxyz0123456789") for _ in range(n))


# Fixed cases from the issue's report, made in every run after the random ones.
ISSUE_BASE = 9000
ISSUE_CASES = [
    ("low contrast, gradient, 7-14 px modules", letters(1000), dict(level="H", size=508, fg="949EE1", bg="EEEFFA",
                                                                     gradient=True)),
    ("2900 letters at 300 px", letters(2900), dict(level="L", size=300)),
    ("2900 letters at 362 px", letters(2900), dict(level="L", size=362)),
    ("2900 letters at 543 px", letters(2900), dict(level="L", size=543)),
    ("version 40 at 10000 px", letters(2900), dict(level="L", size=10000)),
    ("version 28 at 9000 px", letters(1250), dict(level="L", size=9000)),
    ("Hello 世界 without ECI", "Hello 世界", dict(level="L", size=250)),
    ("Hello 世界 with ECI", "Hello 世界", dict(level="L", size=250, eci=True)),
    ("inverted colours with a gradient", letters(40), dict(level="M", size=300, fg="D8E0E8", bg="303030",
                                                             gradient=True)),
    ("level M at 105 px", letters(60), dict(level="M", size=105)),
]


def make_case(seed, index, keep_all):
    runner, out, scratch = WORKER["runner"], WORKER["out"], WORKER["scratch"]
    rng = random.Random("%s-%d" % (seed, index))
    started = time.time()
    fixed = ISSUE_CASES[index - ISSUE_BASE] if index >= ISSUE_BASE else None
    kind = "cli" if rng.random() < 0.5 else "window"
    mode = rng.choice(["numeric", "alnum", "byte", "byte", "chinese", "chinese"])
    level = rng.choice(LEVELS)
    eci = rng.random() < 0.3
    text = make_text(rng, mode, text_budget(rng, mode, level, eci))
    if fixed:
        kind, mode, level, eci, text = "cli", "fixed", fixed[2]["level"], fixed[2].get("eci", False), fixed[1]
    while True:  # the version: from the symbol's rows
        m = runner.qr_run(["--matrix", "-l", level] + (["--eci"] if eci else []), text)
        if m.returncode == 0 or len(text) <= 1:
            break
        text = text[: int(len(text) * 0.9)].strip() or text[:1]
    if m.returncode != 0:
        return {"index": index, "error": m.stderr.decode(errors="replace")}
    modules = len(m.stdout.decode().split())
    dark, light = colour_pair(rng)
    if dark != (0, 0, 0) and rng.random() < 0.12:
        dark, light = light, dark  # inverted: the "dark" colour is the lighter one
    s = {"kind": kind, "mode": mode, "level": level, "eci": eci, "chars": len(text), "bytes": len(text.encode()),
         "version": (modules - 17) // 4, "size": picture_size(rng, modules, WORKER["max_size"]), "fg": hex6(dark), "bg": hex6(light),
         "gradient": rng.random() < 0.2, "contrast": round(contrast(dark, light), 2)}
    if fixed:
        s.update({"fg": "000000", "bg": "FFFFFF", "gradient": False}, **fixed[2], issue=fixed[0])
        to_rgb = lambda h: tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
        s["contrast"] = round(contrast(to_rgb(s["fg"]), to_rgb(s["bg"])), 2)
    stem = os.path.join(out, "case-%04d" % index)
    with open(stem + ".txt", "w", encoding="utf-8") as f:
        f.write(text)
    record = {"index": index, "settings": s}

    if kind == "cli":
        ext = "png" if fixed else rng.choices(["png", "jpg", "bmp"], [0.65, 0.3, 0.05])[0]
        s["format"] = ext
        if not fixed and rng.random() < WORKER.get("styled", 0.5):
            s["style"] = random_style(rng, s, stem)
        picture_path = stem + "." + ext
        args = ["--check"] + option_list(s) + ["-o", picture_path]
        result = runner.qr_run(args, text)
        record["verdict"], record["message"] = cli_verdict(result)
        record["reproducer"] = "lumetta-qr " + " ".join(shlex.quote(a) for a in args) + " - < " + stem + ".txt"
        if record["verdict"] == "error":
            return record
        img = placed(Image.open(picture_path), s)
        k = symbol_layout(modules, s["size"])[0]
    elif os.path.exists(runner.window):
        picture_path = stem + ".png"
        args = window_arguments(rng, s, stem, scratch)
        result = subprocess.run([runner.window] + args, capture_output=True, text=True,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        answer = dict(line.split("=", 1) for line in result.stdout.splitlines() if "=" in line.split(" ")[0])
        record["verdict"] = answer.get("verdict", "error") if result.returncode == 0 else "error"
        record["message"] = "\n".join(l for l in result.stdout.splitlines() if ": " in l) or result.stderr.strip()
        record["reproducer"] = "QT_QPA_PLATFORM=offscreen scan_harness_window " + " ".join(shlex.quote(a) for a in args)
        if record["verdict"] == "error":
            return record
        img = placed(Image.open(picture_path), s)
        k = int(answer["module"])
        if "fixed_module" in answer:
            fixed_path = stem + "-fixed.png"
            offer = [l.split(": ", 1)[1] for l in result.stdout.splitlines() if l.startswith("remedy: ")][0]
            entry = {"offer": offer, "verdict": answer["fixed_verdict"],
                     "truth": truth_of(judge(runner, placed(Image.open(fixed_path), s), int(answer["fixed_module"]),
                                             text, rng, scratch))["truth"]}
            record["remedies"] = [entry]
            if not keep_all:
                os.remove(fixed_path)
    else:
        symbol_png = os.path.join(scratch, "symbol.png")
        made = runner.qr_run([a for a in option_list(s)] + ["-o", symbol_png], text)
        if made.returncode != 0:
            return {"index": index, "error": made.stderr.decode(errors="replace")}
        img, w = compose_window(rng, s, symbol_png, modules)
        picture_path = stem + ".png"
        img.save(picture_path, compress_level=1)
        k = w["module"]
        args = [picture_path, stem + ".txt", str(s["version"]), level, str(k), ",".join(map(str, w["symbol"])),
                ",".join(w["dark"]), s["bg"]]
        for key in ("logo", "caption"):
            if key in w:
                args += ["--" + key, ",".join(map(str, w[key]))]
        if eci:
            args.append("--eci")
        result = subprocess.run([runner.verdict] + args, capture_output=True, text=True)
        lines = result.stdout.splitlines()
        record["verdict"] = lines[0].split("=", 1)[1] if result.returncode == 0 and lines else "error"
        record["message"] = "\n".join(lines[1:]) or result.stderr.strip()
        record["reproducer"] = "scan_harness_verdict " + " ".join(shlex.quote(a) for a in args)
        if record["verdict"] == "error":
            return record

    record["reads"] = judge(runner, img, k, text, rng, scratch)
    record.update(truth_of(record["reads"]))
    record["truth_inverted_in_full"] = truth_of(record["reads"], inverted_in_full=True)["truth"]
    if len(runner.commands) > 1:
        record["truth3"] = truth_of(record["reads"], 3)

    # A remedy the command line offers is applied and must read green, by the check and by the readers.
    if kind == "cli" and record["verdict"] in ("amber", "red"):
        tried = []
        for tokens in remedies_from(record["message"]):
            fixed = apply_remedy(s, tokens)
            entry = {"offer": " ".join(tokens)}
            if fixed is None:
                entry["result"] = "not understood"
            else:
                path = stem + "-fixed." + s["format"]
                r = runner.qr_run(["--check"] + option_list(fixed) + ["-o", path], text)
                entry["verdict"] = cli_verdict(r)[0]
                if r.returncode in (0, 3):
                    # The remedy's own symbol: a level, --eci or --optimize may change its version.
                    kk = symbol_layout(modules_of(runner, fixed, text) or modules, fixed["size"])[0]
                    entry["truth"] = truth_of(judge(runner, placed(Image.open(path), fixed), kk, text, rng,
                                                    scratch))["truth"]
                if not keep_all and os.path.exists(path):
                    os.remove(path)
            tried.append(entry)
        record["remedies"] = tried
        if WORKER["try_fix"]:
            # --fix writes the repaired picture; the readers decide whether it is green. The
            # text goes on the command line, where the repaired run finds it again.
            path = stem + "-fix." + s["format"]
            r = runner.qr_run(["--check", "--fix"] + option_list(s) + ["-o", path], text, as_argument=True)
            fix = {"status": r.returncode, "message": cli_verdict(r)[1]}
            if r.returncode in (0, 3) and os.path.exists(path):
                fixed = placed(Image.open(path), s)
                kk = max(1, round(k * fixed.width / max(1, img.width)))
                # The symbol --fix wrote, from the options it names ("fixed: -l H -s 400").
                written = [l.split("fixed: ", 1)[1] for l in fix["message"].splitlines() if "fixed: " in l]
                redone = apply_remedy(s, shlex.split(written[0])) if written else None
                if redone is not None:
                    kk = symbol_layout(modules_of(runner, redone, text) or modules, redone["size"])[0]
                fix["truth"] = truth_of(judge(runner, fixed, kk, text, rng, scratch))["truth"]
                if not keep_all:
                    os.remove(path)
            record["fix"] = fix

    record["seconds"] = round(time.time() - started, 2)
    record["keep"] = keep_all or fixed is not None or is_listed(record)
    if not record["keep"]:
        for path in (picture_path, stem + ".txt", stem + "-caption.txt"):
            if os.path.exists(path):
                os.remove(path)
    return record


def is_listed(r):
    """Cases the report names, whose picture and text stay in OUT."""
    return (r.get("verdict") == "green" and (not r["full_any"] or r["cond_none"] >= 1)) or \
           (r.get("verdict") == "red" and r["full_any"]) or r.get("verdict") == "error"


# ---------------------------------------------------------------- report

def report(records, elapsed, out):
    records = sorted(records, key=lambda r: r["index"])
    fixed = [r for r in records if r["index"] >= ISSUE_BASE]
    random_cases = [r for r in records if r["index"] < ISSUE_BASE]
    if random_cases:
        report_random(random_cases, elapsed, out)
    if fixed:
        report_fixed(fixed)


def report_random(records, elapsed, out):
    done = [r for r in records if "truth" in r]
    errors = [r for r in records if "truth" not in r]
    names = ["green", "amber", "red"]
    print("\n%d pictures judged (%d errors) in %.0f s; cases in %s" % (len(done), len(errors), elapsed, out))
    styled = lambda r: bool(r["settings"].get("style"))

    def of_kind(r, kind):
        """kind: all, cli, window, styled or unstyled, or a half and its style ("cli styled")."""
        words = kind.split()
        half = words[0] if words[0] in ("cli", "window") else None
        look = words[-1] if words[-1] in ("styled", "unstyled") else None
        return (half is None or r["settings"]["kind"] == half) and (look is None or (look == "styled") == styled(r))

    for kind in ("all", "styled", "unstyled", "cli", "cli styled", "cli unstyled", "window", "window styled",
                 "window unstyled"):
        subset = [r for r in done if of_kind(r, kind)]
        if not subset:
            continue
        print("\nConfusion matrix, %s (%d): rows = the check's verdict, columns = the readers' truth" %
              (kind, len(subset)))
        print("%-10s %7s %7s %7s %7s" % ("verdict", *names, "total"))
        for v in names:
            row = [sum(1 for r in subset if r["verdict"] == v and r["truth"] == t) for t in names]
            print("%-10s %7d %7d %7d %7d" % (v, *row, sum(row)))
        agree = sum(1 for r in subset if r["verdict"] == r["truth"])
        print("three-way agreement: %d / %d = %.1f %%" % (agree, len(subset), 100.0 * agree / len(subset)))

    with3 = [r for r in done if "truth3" in r]
    if with3:
        print("\nConfusion matrix with jsQR as a third reader (%d): truth green needs all three readers" % len(with3))
        print("%-10s %7s %7s %7s %7s" % ("verdict", *names, "total"))
        for v in names:
            row = [sum(1 for r in with3 if r["verdict"] == v and r["truth3"]["truth"] == t) for t in names]
            print("%-10s %7d %7d %7d %7d" % (v, *row, sum(row)))
        agree = sum(1 for r in with3 if r["verdict"] == r["truth3"]["truth"])
        print("three-way agreement: %d / %d = %.1f %%" % (agree, len(with3), 100.0 * agree / len(with3)))
        print("green, no reader of three reads it at full size: %d; green, lost by all three under most "
              "conditions: %d" % (sum(1 for r in with3 if r["verdict"] == "green" and not r["truth3"]["full_any"]),
                                  sum(1 for r in with3 if r["verdict"] == "green" and r["truth3"]["lost_most"])))

    readable = [r for r in done if r["full_any"]]
    if readable:
        readers = ["zxing", "zbar", "jsqr"][:min(len(r["reads"]["full"]) for r in readable)]
        print("\nLost under each condition, of the %d pictures some reader reads at full size" % len(readable))
        print("%-10s %s %9s" % ("condition", " ".join("%7s" % n for n in readers), "by all"))
        ok = lambda x: x[0] in "YI"
        for c in CONDITIONS:
            lost = [sum(1 for r in readable if not ok(r["reads"][c][i])) for i in range(len(readers))]
            gone = sum(1 for r in readable if not any(ok(x) for x in r["reads"][c][:len(readers)]))
            print("%-10s %s %9d" % (c, " ".join("%7d" % n for n in lost), gone))

    greens = [r for r in done if r["verdict"] == "green"]
    hard = [r for r in greens if not r["full_any"]]
    fragile = [r for r in greens if r["full_any"] and r["lost_most"]]
    false_reds = [r for r in done if r["verdict"] == "red" and r["read_most_both"]]
    red_read = [r for r in done if r["verdict"] == "red" and r["full_any"]]
    pct = lambda a, b: 100.0 * a / b if b else 0.0
    print("\nDone-when figures")
    print("  three-way agreement:                          %.1f %%  (goal >= 90 %%)" %
          pct(sum(1 for r in done if r["verdict"] == r["truth"]), len(done)))
    print("  (with inverted reads counted as read by both: %.1f %%)" %
          pct(sum(1 for r in done if r["verdict"] == r.get("truth_inverted_in_full", r["truth"])), len(done)))
    print("  green, no reader reads it at full size:       %d  (goal 0)" % len(hard))
    print("  green, lost under most conditions:            %d of %d greens = %.1f %%  (goal <= 1 %%)" %
          (len(fragile), len(greens), pct(len(fragile), len(greens))))
    print("  red, both readers read it at full size and")
    print("       under most conditions:                   %d  (goal 0)" % len(false_reds))
    lost_one = [r for r in greens if r["full_any"] and r["cond_none"] >= 1]
    print("  (green, lost by every reader under at least one condition: %d of %d greens = %.1f %%: %s)" %
          (len(lost_one), len(greens), pct(len(lost_one), len(greens)),
           " ".join("#%d" % r["index"] for r in lost_one[:40]) + (" ..." if len(lost_one) > 40 else "")))
    print("  (red while at least one reader reads it at full size: %d of %d reds)" %
          (len(red_read), sum(1 for r in done if r["verdict"] == "red")))
    offered = [(r, t) for r in done for t in r.get("remedies", [])]
    if offered:
        good = [(r, t) for r, t in offered if t.get("verdict") == "green" and t.get("truth") == "green"]
        print("  remedies offered: %d, reading green when applied (check and readers): %d" %
              (len(offered), len(good)))
        for kind in ("cli", "cli styled", "window", "window styled", "styled"):
            mine = [(r, t) for r, t in offered if of_kind(r, kind)]
            print("    %-13s %d offered, %d green" % (kind, len(mine),
                  sum(1 for r, t in mine if t.get("verdict") == "green" and t.get("truth") == "green")))
    fixes = [r for r in done if "fix" in r]
    if fixes:
        print("  --fix on command-line amber/red cases: %d run, %d wrote a picture the readers judge green" %
              (len(fixes), sum(1 for r in fixes if r["fix"].get("truth") == "green")))
    amber_red_cli = [r for r in done if r["settings"]["kind"] == "cli" and r["verdict"] in ("amber", "red")]
    print("  command-line amber/red cases offering a 'try:' remedy: %d of %d" %
          (sum(1 for r in amber_red_cli if r.get("remedies")), len(amber_red_cli)))
    amber_red_window = [r for r in done if r["settings"]["kind"] == "window" and r["verdict"] in ("amber", "red")]
    print("  window amber/red cases offering a remedy (修复): %d of %d" %
          (sum(1 for r in amber_red_window if r.get("remedies")), len(amber_red_window)))
    amber_red_window_styled = [r for r in amber_red_window if styled(r)]
    print("    of them styled: %d of %d" %
          (sum(1 for r in amber_red_window_styled if r.get("remedies")), len(amber_red_window_styled)))

    def listing(title, cases):
        if not cases:
            return
        print("\n%s (%d)" % (title, len(cases)))
        for r in cases:
            s = r["settings"]
            extra = ""
            if "logo" in s:
                extra += " logo %s %.0f%%" % (s["logo"]["kind"], 100 * s["logo"]["share"])
            if "caption" in s:
                extra += " caption %s" % s["caption"]["place"]
            if s.get("style"):
                extra += " style " + " ".join(k[2:] if v is True else "%s=%s" % (k[2:], os.path.basename(str(v)))
                                              for k, v in s["style"].items())
            print("  #%d %s v%d %s %s %d px fg %s bg %s contrast %.2f%s%s%s%s" %
                  (r["index"], s["kind"], s["version"], s["level"], s["mode"], s["size"], s["fg"], s["bg"],
                   s["contrast"], " gradient" if s["gradient"] else "", " eci" if s["eci"] else "", extra,
                   " " + s.get("format", "")))
            print("     reads (zxing, zbar%s): " % (", jsqr" if "truth3" in r else "") +
                  "  ".join("%s %s" % (c, "".join(x[0] for x in v)) for c, v in r["reads"].items()))
            if r["message"]:
                print("     check: " + r["message"].replace("\n", " | ")[:300])
            print("     " + r["reproducer"])

    listing("False greens: no reader reads it at full size", hard)
    listing("Fragile greens: lost under most conditions", fragile)
    listing("False reds: both readers read it at full size and under most conditions", false_reds)
    failed = [(r, t) for r, t in offered if not (t.get("verdict") == "green" and t.get("truth") == "green")]
    if failed:
        print("\nRemedies that do not read green when applied (%d)" % len(failed))
        for r, t in failed:
            offer = t["offer"] if t["offer"].startswith("try:") else "try: " + t["offer"]  # the window's has it
            print("  #%d %s %s -> check %s, readers %s" % (r["index"], r["settings"]["kind"], offer,
                                                          t.get("verdict", t.get("result")), t.get("truth", "-")))
    for r in errors:
        print("\nerror in case %d: %s" % (r["index"], r.get("error") or r.get("message")))


def report_fixed(fixed):
    print("\nCases from the issue (not counted above)")
    for r in fixed:
        s = r.get("settings", {})
        print("  #%d %s: verdict %s, truth %s" % (r["index"], s.get("issue", "?"), r.get("verdict", "error"),
                                               r.get("truth", "-")))
        if "reads" in r:
            print("     reads: " + "  ".join("%s %s" % (c, "".join(x[0] for x in v)) for c, v in r["reads"].items()))
        if r.get("message") or r.get("error"):
            print("     check: " + (r.get("message") or r.get("error")).replace("\n", " | ")[:300])
        for t in r.get("remedies", []):
            print("     try: %s -> check %s, readers %s" % (t["offer"], t.get("verdict", t.get("result")),
                                                            t.get("truth", "-")))
        if "fix" in r:
            print("     --fix: status %s, readers %s: %s" % (r["fix"]["status"], r["fix"].get("truth", "-"),
                                                              r["fix"]["message"].replace("\n", " | ")[:200]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/check", help="the build folder (default build/check)")
    parser.add_argument("-n", type=int, default=500, help="number of pictures (default 500)")
    parser.add_argument("--seed", default="1", help="seed of the run (default 1)")
    parser.add_argument("--out", default="/tmp/lumetta-scan-harness", help="folder for results and cases")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="parallel workers")
    parser.add_argument("--only", type=int, action="append", help="make only this case (repeatable)")
    parser.add_argument("--keep-all", action="store_true", help="keep every picture and text")
    parser.add_argument("--report", action="store_true", help="print the report of OUT/results.jsonl again")
    parser.add_argument("--max-size", type=int, default=10000, help="largest picture side (default 10000)")
    parser.add_argument("--try-fix", action="store_true", help="also run --check --fix on amber and red cases")
    parser.add_argument("--no-issue-cases", action="store_true", help="leave out the fixed cases from the issue")
    parser.add_argument("--styled", type=float, default=0.5,
                        help="share of the command-line cases drawn with random style options (default 0.5)")
    parser.add_argument("--no-jsqr", action="store_true", help="leave out jsQR even when it is installed")
    parser.add_argument("--smoke", action="store_true",
                        help="exit 1 unless every case was made and judged (for a quick test of the harness)")
    a = parser.parse_args()

    results = os.path.join(a.out, "results.jsonl")
    if a.report:
        with open(results) as f:
            report([json.loads(line) for line in f], 0, a.out)
        return 0
    os.makedirs(a.out, exist_ok=True)
    indexes = a.only or list(range(a.n)) + ([] if a.no_issue_cases else
                                            [ISSUE_BASE + i for i in range(len(ISSUE_CASES))])
    started = time.time()
    records = []
    options = {"max_size": a.max_size, "try_fix": a.try_fix, "jsqr": not a.no_jsqr and jsqr_available(),
               "styled": a.styled}
    print("readers: zxing-cpp, zbar" + (", jsQR" if options["jsqr"] else " (jsQR not installed)"), file=sys.stderr)
    with Pool(a.jobs, init_worker, (os.path.abspath(a.build), os.path.abspath(a.out), options)) as pool, \
            open(results, "w") as f:
        for r in pool.imap_unordered(run_case, [(a.seed, i, a.keep_all) for i in indexes]):
            records.append(r)
            f.write(json.dumps(r, ensure_ascii=False) + "\n")
            f.flush()
            print("\r%d / %d" % (len(records), len(indexes)), end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    shutil.rmtree(os.path.join(a.out, "scratch"), ignore_errors=True)
    records.sort(key=lambda r: r["index"])
    report(records, time.time() - started, a.out)
    if a.smoke and (len(records) != len(indexes) or any("truth" not in r for r in records)):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
