#!/usr/bin/env python3
"""Checks the generated art against the rules the reader relies on.

Usage: check_art.py [SRC_DIR]. Prints one line per fault and exits 1 if any.
"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import buttons, menu_palette as mp  # noqa: E402
from gen_title import TEXT_AREA, TITLE_PALETTE  # noqa: E402

ICONS = ["EDITOR", "NEWS", "CODE", "HARDWARE", "GAMES", "MUSIC", "SCENE", "HUMOR",
         "LETTERS", "BOOK"]
ARTICLE_PICTURES = ["CHIP", "JOYSTICK", "FLOPPY", "CASTLE"]
PICTURES = {"BALATON": (640, 480), "VARHEGY": (640, 480), "EJSZAKA": (640, 480),
            "URALLOMAS": (640, 480), "ERDO": (640, 480), "GEPTEREM": (640, 480),
            "PARTY": (640, 480), "PIXEL320": (320, 200)}
# Indexes a background or CEL pixel must never use: the highlight bar turns the
# shadow and the current text colour into other colours.
BAR_SENSITIVE = {mp.SHADOW_COLOUR, *mp.TEXT_COLOURS}

faults = []


def fault(msg):
    faults.append(msg)


def load(path, size):
    if not os.path.exists(path):
        fault("missing: " + path)
        return None, None
    im = Image.open(path)
    if im.mode != "P":
        fault("%s: not an indexed PNG (mode %s)" % (path, im.mode))
        return None, None
    if im.size != size:
        fault("%s: size %s, expected %s" % (path, im.size, size))
    pal = np.array(im.getpalette(), np.int64).reshape(-1, 3)
    if (pal % 4).any():
        fault("%s: palette values are not 6-bit values times 4" % path)
    return np.array(im), pal


def same_palette(path, pal, want):
    if pal is not None and (len(pal) < 256 or (pal[:256] != want).any()):
        fault("%s: palette is not the menu palette" % path)


def check_background(src):
    pix, pal = load(os.path.join(src, "background.png"), (640, 480))
    if pix is None:
        return None
    for i, rgb in mp.ROLES.items():
        if tuple(pal[i]) != tuple(int(v) for v in mp.PALETTE[i]):
            fault("background.png: entry %02Xh is not its role colour" % i)
    used = set(np.unique(pix[:416]).tolist())
    if used & BAR_SENSITIVE:
        fault("background.png: uses shadow/text indexes %s" % sorted(used & BAR_SENSITIVE))
    return pix, pal


def check_buttons(src, bg):
    for name, (x, w) in buttons.BUTTONS.items():
        for suffix in ("", "_pressed"):
            path = os.path.join(src, "buttons", name + suffix + ".png")
            pix, pal = load(path, (w, buttons.BUTTON_HEIGHT))
            if pix is None or bg is None:
                continue
            same_palette(path, pal, bg[1])
            shown = bg[0][buttons.BAR_TOP:buttons.BAR_TOP + buttons.BUTTON_HEIGHT, x:x + w]
            if suffix == "" and not np.array_equal(pix, shown):
                fault("%s: differs from the background at x %d" % (path, x))
            if suffix and np.array_equal(pix, shown):
                fault("%s: looks the same as the normal button" % path)


def check_cels(src, bg):
    sizes = {"COVER": (280, 200)}
    sizes.update({n: (48, 32) for n in ICONS})
    sizes.update({n: (160, 96) for n in ARTICLE_PICTURES})
    for name, size in sizes.items():
        path = os.path.join(src, "cels", name + ".png")
        pix, pal = load(path, size)
        if pix is None:
            continue
        if bg is not None:
            same_palette(path, pal, bg[1])
        bad = set(np.unique(pix).tolist()) & (set(mp.SPECIAL) - {0})
        if bad:
            fault("%s: uses reserved indexes %s" % (path, sorted(bad)))


def check_title(src):
    path = os.path.join(src, "title.png")
    pix, pal = load(path, (640, 480))
    if pix is None:
        return
    if len(pal) < 6 or (pal[:6] != TITLE_PALETTE).any():
        fault("title.png: palette is not the title palette")
    if pix.max() > 5:
        fault("title.png: uses colours beyond 5")
    x0, y0, x1, y1 = TEXT_AREA
    if (pix[y0:y1, x0:x1] != 0).any():
        fault("title.png: the setup text area is not plain colour 0")


def check_pictures(src):
    for name, size in PICTURES.items():
        load(os.path.join(src, "pictures", name + ".png"), size)
    for name in ("intro1", "intro2"):
        load(os.path.join(src, name + ".png"), (640, 480))


def parse_pointers(path):
    legend, images, current = {}, {}, None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            words = line.split()
            if words[0] == "legend":
                legend[words[1]] = int(words[2], 16)
            elif words[0] == "image":
                current = images.setdefault(words[1], [])
            else:
                current.append([legend[c] for c in line])
    return {k: np.array(v) for k, v in images.items()}


def check_pointers(src):
    path = os.path.join(src, "pointers.txt")
    try:
        images = parse_pointers(path)
    except (OSError, KeyError, AttributeError) as e:
        fault("pointers.txt: unreadable (%s)" % e)
        return
    if list(images) != ["arrow", "prev", "next", "disk"]:
        fault("pointers.txt: images %s" % list(images))
    for name, img in images.items():
        if img.shape != (16, 16):
            fault("pointers.txt: %s is %s, not 16x16" % (name, img.shape))
    disk = images.get("disk")
    if disk is not None and disk.shape == (16, 16):
        holes = [(6, 7), (6, 8), (7, 6), (7, 9), (8, 6), (9, 8), (11, 7), (14, 8), (4, 15)]
        if any(disk[r, c] != 0 for r, c in holes) or disk[1:5, 1:10].min() == 0:
            fault("pointers.txt: the disk image lacks its hub hole, slot or label")


def main(src):
    bg = check_background(src)
    check_buttons(src, bg)
    check_cels(src, bg)
    check_title(src)
    check_pictures(src)
    check_pointers(src)
    for f in faults:
        print(f, file=sys.stderr)
    print("art check: %d fault(s)" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else
                  os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")))
