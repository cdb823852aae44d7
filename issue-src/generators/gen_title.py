#!/usr/bin/env python3
"""Writes title.png: the first-run title picture in colours 0..5 of the title
palette. The setup dialogue prints its questions in text rows 12..27
(y 192..447) from column 4 to 70 (x 32..567) on colour 0, so that area stays
plain colour 0; a frame runs just outside it.
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import font  # noqa: E402
from artlib.raster import BAYER8, save_indexed  # noqa: E402

W, H = 640, 480
# 6-bit DAC values of title palette entries 0..5, widened to 8 bits for the PNG.
TITLE_PALETTE = np.array([(51, 51, 51), (41, 28, 23), (0, 0, 0), (39, 54, 42),
                          (16, 16, 16), (32, 32, 32)]) * 4
LIGHT, BROWN, BLACK, GREEN, DARK, MID = range(6)
TEXT_AREA = (32, 192, 568, 448)   # x0, y0, x1, y1 (exclusive)


def lettering(px, text, cx, top, sx, sy):
    m = font.text_mask(text, sx=sx, sy=sy)
    letters = font.place((H, W), m, cx - m.shape[1] // 2, top)
    ring = font.dilate(letters, 2)
    px[font.shift(ring, 4, 4) & ~ring] = MID
    px[ring & ~letters] = BLACK
    px[letters] = BROWN
    rim = letters & ~font.shift(letters, 0, sy // 2)
    px[rim] = GREEN


def render():
    px = np.full((H, W), LIGHT, np.uint8)
    y, x = np.mgrid[0:H, 0:W]
    # A band of pale green behind the lettering, dithered into the grey.
    by = np.tile((BAYER8 + 0.5), (H // 8, W // 8))
    band = (y >= 20) & (y < 150)
    fade = 1 - np.abs(y - 85) / 65.0
    px[band & (by < fade * 0.6)] = GREEN
    px[(y == 18) | (y == 152)] = MID
    lettering(px, "VEXMORANDIL", 320, 36, 8, 9)
    lettering(px, "#63", 320, 108, 3, 2)
    x0, y0, x1, y1 = TEXT_AREA
    for d, c in ((8, MID), (6, BLACK)):
        frame = ((x == x0 - d) | (x == x1 - 1 + d)) & (y >= y0 - d) & (y <= y1 - 1 + d)
        frame |= ((y == y0 - d) | (y == y1 - 1 + d)) & (x >= x0 - d) & (x <= x1 - 1 + d)
        px[frame] = c
    m = font.text_mask("DISKMAGAZIN - BEÁLLÍTÁS", sx=1, sy=1)
    px[font.place((H, W), m, 320 - m.shape[1] // 2, 464)] = MID
    assert (px[y0:y1, x0:x1] == LIGHT).all()
    return px


def main(src):
    save_indexed(os.path.join(src, "title.png"), render(), TITLE_PALETTE)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
