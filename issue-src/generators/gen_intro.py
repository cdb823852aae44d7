#!/usr/bin/env python3
"""Writes intro1.png (the group's logo screen) and intro2.png (the issue's
title screen with its credits), 640x480, each with its own palette."""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import font  # noqa: E402
from artlib.raster import (canvas, grid, paint, quantise_picture, ramp,  # noqa: E402
                           save_indexed)
from artlib.shapes import stars  # noqa: E402

W, H = 640, 480
CHROME = [(0, (60, 90, 200)), (0.42, (230, 244, 252)), (0.5, (90, 60, 40)),
          (0.62, (220, 150, 70)), (1, (252, 240, 200))]
CREDITS = [("CODE", "NYÚLFARK"), ("GRAPHICS", "PIXELMOLY"), ("MUSIC", "TÜCSÖK, BASSZER"),
           ("TEXTS", "BETYÁR"), ("EDITOR", "KOBAK")]


def logo(img, text, cx, top, sx, sy, stops, reflect=True):
    m = font.text_mask(text, sx=sx, sy=sy)
    letters = font.place((H, W), m, cx - m.shape[1] // 2, top)
    ring = font.dilate(letters, 2)
    paint(img, font.shift(ring, 4, 4) & ~ring, (0, 0, 0))
    paint(img, ring & ~letters, (10, 10, 30))
    y = np.arange(H)[:, None].repeat(W, 1)
    col = ramp(stops, (y - top) / float(m.shape[0]))
    img[letters] = col[letters]
    if reflect:
        ref = np.flipud(m)
        below = font.place((H, W), ref, cx - m.shape[1] // 2, top + m.shape[0] + 6)
        fade = np.clip(1 - (y - top - m.shape[0]) / (m.shape[0] * 0.8), 0, 1) * 0.35
        paint(img, below * fade, (140, 160, 252))
    return m.shape


def copper(img, y, yc, height):
    t = np.clip(1 - np.abs(y - yc) / (height / 2.0), 0, 1)
    hue = ramp([(0, (252, 40, 80)), (0.33, (252, 200, 40)), (0.66, (40, 220, 160)),
                (1, (60, 100, 252))], np.mod(yc / 97.0, 1.0) * np.ones_like(y))
    paint(img, t * 0.9, hue * t[..., None] + (252, 252, 252) * (t[..., None] ** 6))


def intro1():
    img = canvas(W, H)
    x, y = grid(W, H)
    img[:] = ramp([(0, (0, 0, 16)), (240, (16, 10, 48)), (480, (0, 0, 16))], y)
    xs, ys, b = stars(W, H, 300, seed=91)
    for sx, sy, sb in zip(xs, ys, b):
        img[sy, sx] = (90 + 160 * sb,) * 3
    for k, yc in enumerate((60, 76, 92, 388, 404, 420)):
        copper(img, y, yc, 14)
    logo(img, "VEXMORANDIL", 320, 170, 9, 11, CHROME)
    m = font.text_mask("A VX PRODUCTION", sx=2, sy=2)
    paint(img, font.place((H, W), m, 320 - m.shape[1] // 2, 332), (180, 190, 230))
    return img


def intro2():
    img = canvas(W, H)
    x, y = grid(W, H)
    r = np.hypot(x - 200, (y - 240) * 1.1)
    rings = 0.5 + 0.5 * np.sin(np.sqrt(r) * 6.0)
    img[:] = ramp([(0, (20, 10, 50)), (1, (50, 24, 90))], rings * np.clip(r / 300, 0.2, 1))
    logo(img, "#63", 200, 150, 16, 20, [(0, (252, 250, 200)), (0.5, (248, 190, 40)),
                                          (1, (180, 60, 16))], reflect=False)
    m = font.text_mask("VEXMORANDIL", sx=3, sy=3)
    paint(img, font.place((H, W), m, 200 - m.shape[1] // 2, 310), (250, 170, 210))
    paint(img, (x > 392) & (x < 620) & (y > 120) & (y < 372), (10, 6, 30))
    paint(img, ((x == 392) | (x == 619)) & (y > 120) & (y < 372), (250, 170, 210))
    for k, (role, name) in enumerate(CREDITS):
        yy = 140 + k * 46
        m = font.text_mask(role, sx=2, sy=2)
        paint(img, font.place((H, W), m, 408, yy), (150, 200, 252))
        m = font.text_mask(name, sx=2, sy=3)
        paint(img, font.place((H, W), m, 408, yy + 18), (252, 252, 252))
    m = font.text_mask("DISKMAGAZIN - 1994", sx=2, sy=2)
    paint(img, font.place((H, W), m, 320 - m.shape[1] // 2, 440), (130, 110, 180))
    return img


def main(src):
    for name, render in (("intro1.png", intro1), ("intro2.png", intro2)):
        pixels, pal = quantise_picture(render(), dither=10.0, seed=63)
        save_indexed(os.path.join(src, name), pixels, pal)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
