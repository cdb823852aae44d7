#!/usr/bin/env python3
"""Writes the issue's cover (COVER, 280x200) and the article pictures
(CHIP, JOYSTICK, FLOPPY, CASTLE, 160x96) into cels/, in the menu palette.

Each is rendered at four times its size in RGB, box-filtered down and mapped
onto the menu palette's free entries with ordered dithering.
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import cel, font  # noqa: E402
from artlib.raster import canvas, grid, paint, ramp, smooth_noise  # noqa: E402
from artlib.shapes import disc, ellipse, poly, rect, rounded, stars  # noqa: E402

F = 4  # supersampling factor


def lettering(img, text, x, y, sx, sy, fill_stops, outline=(16, 8, 24), shadow=True):
    """Styled lettering: outline, drop shadow, vertical gradient fill (big canvas)."""
    h, w, _ = img.shape
    m = font.text_mask(text, sx=sx * F, sy=sy * F, spacing=1)
    letters = font.place((h, w), m, x * F, y * F)
    ring = font.dilate(letters, F)
    if shadow:
        paint(img, font.shift(ring, 2 * F, 2 * F) & ~ring, (8, 4, 16))
    paint(img, ring & ~letters, outline)
    yy = np.arange(h)[:, None].repeat(w, 1)
    t = (yy - y * F) / float(m.shape[0])
    col = ramp(fill_stops, t)
    img[letters] = col[letters]


def cover(w, h):
    img = canvas(w, h)
    x, y = grid(w, h)
    x, y = x / F, y / F
    hz = 128
    img[:] = ramp([(0, (12, 8, 40)), (0.5, (72, 24, 96)), (0.85, (200, 64, 112)),
                   (1, (252, 150, 90))], y / hz)
    xs, ys, b = stars(280, 80, 60, seed=63)
    for sx, sy, sb in zip(xs, ys, b):
        paint(img, disc(x, y, sx + 0.5, sy + 0.5, 0.35 + 0.4 * sb), (220, 220, 252))
    sun = disc(x, y, 140, 92, 44) & (y < hz)
    stripes = (y > 82) & (np.mod(y - 82, 7) < (y - 78) / 10.0)
    paint(img, sun & ~stripes, ramp([(58, (252, 244, 140)), (100, (252, 120, 80)),
                                     (150, (220, 40, 120))], y))
    ridge = hz - 10 - 14 * smooth_noise(w, 1, 40 * F, seed=6303, octaves=3)[0][None, :] \
        - 8 * np.abs(np.sin(x / 23.0))
    paint(img, (y > ridge) & (y < hz), (44, 12, 64))
    floor = y >= hz
    img[floor] = ramp([(hz, (40, 8, 60)), (200, (16, 4, 32))], y)[floor]
    depth = 1.0 / np.maximum(y - hz + 2, 1e-3)
    gz = np.mod(80.0 * depth, 1.0)
    gx = np.mod((x - 140) * depth * 2.2, 1.0)
    line_w = 0.06
    glow = ((gz < 0.10) | (np.minimum(gx, 1 - gx) < line_w)) & floor
    paint(img, glow, (252, 80, 200))
    paint(img, floor & (y < hz + 1.5), (252, 160, 220))
    lettering(img, "VEXMORANDIL", 42, 10, 3, 4,
              [(0, (252, 252, 200)), (0.5, (248, 196, 48)), (1, (200, 80, 16))])
    lettering(img, "#63", 170, 138, 6, 6,
              [(0, (252, 252, 252)), (0.45, (150, 200, 252)), (0.55, (40, 60, 120)),
               (1, (200, 220, 252))])
    lettering(img, "DISKMAGAZIN", 172, 41, 1, 1, [(0, (252, 210, 230)), (1, (252, 210, 230))],
              shadow=False)
    frame = ~rect(x, y, 2, 2, 278, 198)
    paint(img, frame, (232, 184, 56))
    paint(img, ~rect(x, y, 1, 1, 279, 199), (120, 72, 16))
    return img


def chip(w, h):
    img = canvas(w, h)
    x, y = grid(w, h)
    x, y = x / F, y / F
    light = 1.0 - 0.45 * np.hypot((x - 50) / 160, (y - 20) / 96)
    img[:] = (30, 110, 56) * light[..., None]
    gold = (212, 176, 72)
    for k in range(9):
        yk = 8 + k * 10
        trace = (np.abs(y - yk) < 0.9) & ((x < 34) | (x > 126))
        paint(img, trace, gold)
        for cx in (12 + (k * 7) % 18, 146 - (k * 5) % 14):
            paint(img, disc(x, y, cx, yk, 2.2), gold)
            paint(img, disc(x, y, cx, yk, 1.0), (20, 60, 30))
    for k in range(10):
        px = 44 + k * 8
        for y0 in (16, 74):
            pin = rect(x, y, px, y0, px + 4, y0 + 6)
            paint(img, pin, ramp([(0, (236, 236, 244)), (1, (120, 124, 136))], (x - px) / 4.0))
    body = rect(x, y, 38, 21, 122, 75)
    paint(img, font.shift(body, 2 * F, 2 * F) & ~body, (12, 40, 20))
    paint(img, body, ramp([(21, (64, 64, 76)), (75, (20, 20, 28))], y))
    paint(img, rect(x, y, 38, 21, 122, 22.5), (104, 104, 120))
    paint(img, disc(x, y, 46, 30, 3), (36, 36, 44))
    lettering(img, "VX-6301", 57, 38, 1, 2, [(0, (232, 232, 236)), (1, (160, 160, 176))],
              outline=(30, 30, 40), shadow=False)
    lettering(img, "1994", 68, 58, 1, 1, [(0, (150, 150, 166)), (1, (150, 150, 166))],
              outline=(30, 30, 40), shadow=False)
    return img


def joystick(w, h):
    img = canvas(w, h)
    x, y = grid(w, h)
    x, y = x / F, y / F
    img[:] = ramp([(0, (40, 56, 140)), (96, (12, 16, 48))], y)
    for gx in range(0, 160, 16):
        paint(img, np.abs(x - gx) < 0.4, (52, 72, 160))
    paint(img, ellipse(x, y, 82, 88, 62, 8), (6, 8, 20))
    base = poly(w, h, [(F * 26, F * 66), (F * 134, F * 66), (F * 146, F * 88), (F * 14, F * 88)])
    paint(img, base, ramp([(66, (72, 72, 80)), (88, (20, 20, 24))], y))
    top = rounded(x, y, 30, 56, 130, 70, 6)
    paint(img, top, ramp([(56, (110, 110, 120)), (70, (40, 40, 46))], y))
    paint(img, ellipse(x, y, 50, 62, 10, 4), (90, 10, 14))
    paint(img, ellipse(x, y, 50, 60.5, 10, 4), ramp([(56, (252, 110, 100)), (65, (180, 20, 24))], y))
    paint(img, ellipse(x, y, 86, 62, 12, 4), (20, 20, 24))
    shaft = rect(x, y, 83, 22, 90, 62)
    paint(img, shaft, ramp([(83, (70, 70, 78)), (86, (170, 170, 180)), (90, (30, 30, 36))], x))
    r = np.hypot(x - 86.5, y - 20)
    ball = r <= 13
    shade = np.clip(1 - np.hypot(x - 81, y - 14) / 26, 0, 1)
    paint(img, ball, ramp([(0, (90, 0, 8)), (0.55, (220, 30, 36)), (1, (252, 200, 190))], shade))
    return img


def floppy(w, h):
    img = canvas(w, h)
    x, y = grid(w, h)
    x, y = x / F, y / F
    grain = smooth_noise(w, h, 6 * F, seed=6304, octaves=3)
    wood = 0.8 + 0.2 * np.sin(y * 0.7 + grain * 2.5 + x * 0.02)
    img[:] = np.array([150, 92, 44]) * wood[..., None]
    body = poly(w, h, [(F * 44, F * 8), (F * 112, F * 8), (F * 118, F * 14),
                       (F * 118, F * 88), (F * 44, F * 88)])
    paint(img, font.shift(body, 4 * F, 3 * F) & ~body, (60, 32, 16))
    paint(img, body, ramp([(8, (44, 56, 96)), (88, (16, 20, 40))], y))
    shutter = rect(x, y, 62, 8, 100, 36)
    paint(img, shutter, ramp([(62, (224, 228, 236)), (80, (160, 164, 176)),
                              (100, (208, 212, 224))], x))
    paint(img, rect(x, y, 82, 13, 90, 31), (28, 28, 36))
    paint(img, rect(x, y, 62, 35, 100, 36), (90, 90, 100))
    label = rect(x, y, 50, 44, 112, 86)
    paint(img, label, (240, 236, 220))
    paint(img, rect(x, y, 50, 44, 112, 49), (200, 60, 60))
    for k, yy in enumerate((60, 70, 79)):
        wobble = yy + 1.2 * np.sin(x * 0.5 + k)
        paint(img, label & (np.abs(y - wobble) < 0.6), (210, 210, 220))
    lettering(img, "VX63", 58, 53, 2, 2, [(0, (40, 56, 160)), (1, (40, 56, 160))],
              outline=(240, 236, 220), shadow=False)
    paint(img, rect(x, y, 47, 80, 51, 85), (8, 8, 12))
    return img


def castle(w, h):
    img = canvas(w, h)
    x, y = grid(w, h)
    x, y = x / F, y / F
    img[:] = ramp([(0, (24, 20, 72)), (50, (140, 60, 120)), (72, (252, 160, 80))], y)
    paint(img, disc(x, y, 128, 18, 8), (252, 244, 210))
    paint(img, disc(x, y, 131, 16, 7), ramp([(0, (24, 20, 72)), (50, (140, 60, 120))], y))
    hill = 96 - 26 * np.exp(-((x - 70) / 52.0) ** 2) - 4 * np.sin(x / 9.0) * 0.3
    paint(img, y > hill, (28, 16, 40))
    dark = (32, 20, 48)
    walls = rect(x, y, 34, 44, 108, 74)
    walls |= rect(x, y, 26, 26, 42, 74) | rect(x, y, 98, 30, 114, 74)
    walls |= rect(x, y, 58, 16, 80, 74)
    for x0, x1, top in ((26, 42, 26), (98, 114, 30), (58, 80, 16), (34, 108, 44)):
        for cx in np.arange(x0, x1, 4):
            walls |= rect(x, y, cx, top - 3, cx + 2, top)
    walls |= poly(w, h, [(F * 66, F * 2), (F * 68, F * 2), (F * 68, F * 16), (F * 66, F * 16)])
    walls |= poly(w, h, [(F * 68, F * 2), (F * 78, F * 5), (F * 68, F * 8)])
    paint(img, walls, dark)
    flag = poly(w, h, [(F * 68, F * 2), (F * 78, F * 5), (F * 68, F * 8)])
    paint(img, flag, (220, 40, 48))
    for wx, wy in ((33, 36), (105, 40), (66, 26), (72, 26), (47, 56), (90, 56), (69, 44)):
        paint(img, rect(x, y, wx, wy, wx + 3, wy + 5), (252, 208, 96))
    paint(img, rounded(x, y, 63, 60, 75, 75, 6) & (y < 74), (12, 8, 16))
    return img


PICTURES = {"COVER": (cover, 280, 200), "CHIP": (chip, 160, 96),
            "JOYSTICK": (joystick, 160, 96), "FLOPPY": (floppy, 160, 96),
            "CASTLE": (castle, 160, 96)}


def main(src):
    out = os.path.join(src, "cels")
    os.makedirs(out, exist_ok=True)
    for name, (render, w, h) in PICTURES.items():
        rgb = cel.supersampled(render, w, h, F)
        rgba = np.concatenate([rgb, np.full((h, w, 1), 255.0)], axis=2)
        cel.save(os.path.join(out, name + ".png"),
                 cel.to_indexes(rgba, dither=14.0, outline=False))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
