#!/usr/bin/env python3
"""Writes background.png: the menu screen's background in the menu palette.

Layout (y ranges): 0-55 title band with the magazine's lettering over a dusk
sky; 56-86 a flat dark plate for the header line the reader prints at y 62;
87-97 an ornament rule; 98-415 the list area, a calm dark blue field with a
faint landscape at its foot and page-turn marks in the edge zones; 416-479
the steel button bar with the seven buttons in their normal look.
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import buttons, font, menu_palette  # noqa: E402
from artlib.raster import (canvas, grid, paint, ramp, remap, save_indexed,  # noqa: E402
                           smooth_noise)

W, H = 640, 480
PLATE = (36, 40, 80)          # header plate: one exact palette colour, kept flat
LIST_TOP, LIST_BOTTOM = 98, 415
BAR_TOP = 416


def title_band(img, x, y, flat):
    sky = ramp([(0, (24, 16, 60)), (0.55, (96, 44, 110)), (1, (216, 96, 96))], y / 55.0)
    band = y < 56
    img[band] = sky[band]
    # Low hills on the horizon of the title band.
    hill = 50 - 6 * np.sin(x / 57.0) ** 2 - 3 * np.sin(x / 13.0 + 1)
    paint(img, band & (y > hill), (40, 20, 56))
    mask = font.text_mask("VEXMORANDIL #63", sx=4, sy=5, spacing=1)
    tx = (W - mask.shape[1]) // 2
    letters = font.place((H, W), mask, tx, 9)
    outline = font.dilate(letters, 2)
    paint(img, font.shift(outline, 3, 3) & ~outline, (20, 8, 32))
    paint(img, outline & ~letters, (16, 8, 24))
    gold = ramp([(0, (252, 248, 184)), (0.45, (240, 196, 60)), (1, (180, 80, 16))],
                (y - 9) / 35.0)
    img[letters] = gold[letters]
    rim = letters & ~font.shift(letters, 0, 2)
    paint(img, rim, (252, 252, 220))
    flat[outline] = True


def header_plate(img, x, y, flat):
    plate = (y >= 56) & (y <= 86) & (x >= 4) & (x <= 635)
    img[plate] = PLATE
    flat[plate] = True
    for yy, c in ((56, (108, 124, 180)), (86, (12, 12, 28))):
        img[yy, 4:636] = c
    img[56:87, 4] = (108, 124, 180)
    img[56:87, 635] = (12, 12, 28)


def ornament(img, x, y, flat):
    """A gold rule with three diamonds between the header plate and the list."""
    rule = (y >= 90) & (y <= 92) & (x > 24) & (x < 616)
    paint(img, rule, (200, 150, 40))
    paint(img, rule & (y == 90), (240, 196, 60))
    for cx in (24, 320, 616):
        d = np.abs(x - cx) + np.abs(y - 91) * 2 <= 7
        paint(img, d, (252, 220, 110))
        rule |= d
    flat[rule] = True


def list_area(img, x, y):
    area = (y >= 56) & (y < BAR_TOP)
    t = (y - LIST_TOP) / (LIST_BOTTOM - LIST_TOP)
    field = ramp([(0, (22, 22, 54)), (1, (34, 42, 92))], t)
    img[area] = field[area]
    # A faint mountain range and lake at the foot, low in contrast.
    n = smooth_noise(W, 1, 90, seed=6301, octaves=3)[0]
    ridge = 360 - 34 * n - 10 * np.sin(x / 41.0)
    paint(img, area & (y > ridge[None, :]), (40, 48, 100))
    ridge2 = 384 - 16 * smooth_noise(W, 1, 50, seed=6302, octaves=3)[0]
    paint(img, area & (y > ridge2[None, :]), (30, 34, 76))
    # The reading area between two thin lighter rules above and below it. No
    # lines run down the area: article lines span its whole width.
    rules = ((y == 98) | (y == 410)) & (x >= 8) & (x <= 631)
    paint(img, rules, (56, 64, 124))


def edge_marks(img, x, y):
    """Small triangles in the page-turn zones at the screen's left and right."""
    for cx, sign in ((4, -1), (635, 1)):
        for cy in (160, 250, 340):
            tri = (np.abs(y - cy) <= 4 - sign * (x - cx)) & (np.abs(x - cx) <= 3)
            tri &= (sign * (x - cx) >= -3)
            paint(img, tri, (200, 150, 40))


def button_bar(img, x, y, flat):
    bar = y >= BAR_TOP
    steel = ramp([(0, (140, 156, 176)), (0.2, (96, 108, 128)), (1, (44, 52, 68))],
                 (y - BAR_TOP) / 63.0)
    img[bar] = steel[bar]
    img[BAR_TOP, :] = (200, 216, 232)
    img[BAR_TOP + 1, :] = (24, 28, 40)
    # A recessed groove behind the buttons.
    groove = (y >= 425) & (y <= 467) & (x >= 56) & (x <= 578)
    paint(img, groove, (36, 40, 56))
    img[425, 56:579] = (20, 24, 36)
    img[467, 56:579] = (160, 176, 196)
    # Engraved marks at both ends of the bar.
    for text, cx in (("VX", 28), ("#63", 609)):
        m = font.text_mask(text, scale=2, spacing=1)
        cut = font.place((H, W), m, cx - m.shape[1] // 2, 440)
        paint(img, font.shift(cut, 1, 1) & ~cut, (176, 192, 212))
        paint(img, cut, (28, 32, 44))
        flat[cut | font.shift(cut, 1, 1)] = True


def render():
    img = canvas(W, H)
    x, y = grid(W, H)
    flat = np.zeros((H, W), bool)
    title_band(img, x, y, flat)
    list_area(img, x, y)
    header_plate(img, x, y, flat)
    ornament(img, x, y, flat)
    edge_marks(img, x, y)
    button_bar(img, x, y, flat)
    return img, flat


def main(src):
    img, flat = render()
    idx, pal = menu_palette.free_palette()
    dither = np.where(flat, 0.0, 14.0)
    pixels = remap(img, menu_palette.PALETTE, idx, dither=dither)
    for name, (bx, bw) in buttons.BUTTONS.items():
        pixels[buttons.BAR_TOP:buttons.BAR_TOP + buttons.BUTTON_HEIGHT,
               bx:bx + bw] = buttons.button(name)
    save_indexed(os.path.join(src, "background.png"), pixels, menu_palette.PALETTE)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
