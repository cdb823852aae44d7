#!/usr/bin/env python3
"""Writes the 48x32 section icons of the table of contents into cels/.

Pixel art drawn shape by shape; a dark outline is added around every icon so
that it stands out on the menu's dark blue field.
"""
import os
import sys

from PIL import ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import cel, font  # noqa: E402

W, H = 48, 32
PAPER, PAPER_SHADE, INK = (236, 232, 212), (188, 180, 160), (60, 60, 72)


def editor(d):
    d.rectangle((6, 4, 30, 29), fill=PAPER)
    d.rectangle((27, 4, 30, 29), fill=PAPER_SHADE)
    for y in range(8, 27, 3):
        d.line((9, y, 24 if y % 2 else 21, y), fill=(96, 104, 136))
    # Quill: feather vane, shaft and nib.
    d.polygon([(45, 1), (38, 3), (30, 12), (27, 20), (33, 15), (41, 8)], fill=(244, 244, 252))
    d.polygon([(45, 1), (41, 8), (33, 15), (36, 9)], fill=(180, 196, 232))
    d.line((44, 2, 24, 25), fill=(150, 110, 60))
    d.line((24, 25, 22, 28), fill=(40, 40, 48), width=2)


def news(d):
    d.rectangle((4, 3, 43, 29), fill=PAPER)
    d.rectangle((4, 3, 43, 11), fill=(172, 36, 40))
    mask = font.text_mask("NEWS")
    for y, x in zip(*mask.nonzero()):
        d.point((12 + x, 4 + y), fill=(252, 240, 220))
    d.rectangle((7, 13, 21, 21), fill=(96, 140, 200))
    d.polygon([(7, 21), (12, 15), (16, 19), (18, 17), (21, 21)], fill=(48, 120, 56))
    for y in range(14, 28, 2):
        d.line((24, y, 40, y), fill=INK if y % 4 else (120, 120, 132))
    for y in (24, 26, 28):
        d.line((7, y, 21, y), fill=(120, 120, 132))


def code(d):
    d.rectangle((6, 1, 41, 25), fill=(208, 200, 172))
    d.rectangle((9, 4, 38, 22), fill=(8, 16, 40))
    rows = [(11, 8, (112, 232, 120)), (13, 14, (112, 232, 120)), (13, 10, (252, 220, 120)),
            (15, 18, (140, 200, 252)), (13, 12, (252, 140, 150)), (11, 6, (112, 232, 120))]
    for i, (x, n, c) in enumerate(rows):
        y = 6 + i * 3
        d.line((x, y, x + n, y), fill=c)
    d.rectangle((33, 21, 35, 21), fill=(232, 232, 232))
    d.rectangle((17, 26, 30, 27), fill=(168, 160, 136))
    d.rectangle((10, 28, 37, 30), fill=(208, 200, 172))


def hardware(d):
    d.rectangle((2, 4, 45, 29), fill=(24, 108, 52))
    for y in (8, 14, 22, 26):
        d.line((3, y, 12, y), fill=(196, 168, 72))
        d.line((36, y, 44, y), fill=(196, 168, 72))
    d.line((12, 8, 12, 26), fill=(196, 168, 72))
    for x in range(16, 33, 4):
        d.rectangle((x, 6, x + 1, 8), fill=(200, 204, 212))
        d.rectangle((x, 25, x + 1, 27), fill=(200, 204, 212))
    d.rectangle((14, 9, 35, 24), fill=(28, 28, 36))
    d.rectangle((14, 9, 35, 9), fill=(72, 72, 88))
    d.ellipse((16, 11, 18, 13), fill=(60, 60, 72))
    d.line((20, 17, 31, 17), fill=(200, 200, 212))
    d.line((20, 20, 27, 20), fill=(140, 140, 152))
    d.ellipse((39, 16, 43, 20), fill=(232, 60, 40))


def games(d):
    d.rounded_rectangle((3, 9, 44, 27), radius=7, fill=(112, 116, 132))
    d.rounded_rectangle((3, 9, 44, 24), radius=7, fill=(168, 172, 188))
    d.rectangle((9, 16, 17, 18), fill=(40, 40, 52))
    d.rectangle((12, 13, 14, 21), fill=(40, 40, 52))
    d.ellipse((32, 12, 36, 16), fill=(228, 48, 48))
    d.ellipse((37, 16, 41, 20), fill=(64, 112, 228))
    d.rectangle((20, 18, 23, 19), fill=(80, 84, 96))
    d.rectangle((25, 18, 28, 19), fill=(80, 84, 96))


def music(d):
    for y in range(6, 27, 5):
        d.line((2, y, 45, y), fill=(176, 184, 212))
    gold, dark = (248, 200, 60), (200, 140, 20)
    d.ellipse((8, 21, 15, 26), fill=gold)
    d.ellipse((24, 17, 31, 22), fill=gold)
    d.rectangle((14, 5, 15, 23), fill=dark)
    d.rectangle((30, 1, 31, 19), fill=dark)
    d.polygon([(14, 5), (31, 1), (31, 4), (14, 8)], fill=gold)
    d.ellipse((37, 12, 42, 16), fill=(140, 220, 252))
    d.rectangle((41, 3, 42, 14), fill=(140, 220, 252))
    d.line((42, 3, 45, 7), fill=(140, 220, 252))


def scene(d):
    bars = [(220, 40, 60), (252, 140, 40), (252, 232, 80), (60, 200, 100),
            (60, 140, 240), (150, 80, 220)]
    for i, c in enumerate(bars):
        y = 3 + i * 5
        for k, f in enumerate((0.45, 0.8, 1.0, 0.8, 0.45)):
            d.line((2, y + k, 45, y + k), fill=tuple(int(v * f) for v in c))
    # A wireframe cube in front of the copper bars.
    front = [(14, 9), (28, 9), (28, 23), (14, 23)]
    back = [(21, 4), (35, 4), (35, 18), (21, 18)]
    white = (252, 252, 252)
    for a, b in zip(front, front[1:] + front[:1]):
        d.line(a + b, fill=white)
    for a, b in zip(back, back[1:] + back[:1]):
        d.line(a + b, fill=(200, 208, 232))
    for a, b in zip(front, back):
        d.line(a + b, fill=white)


def humor(d):
    d.ellipse((9, 1, 38, 30), fill=(248, 208, 40))
    d.ellipse((13, 3, 30, 16), fill=(252, 232, 120))
    d.ellipse((16, 8, 19, 13), fill=(40, 32, 24))
    d.ellipse((28, 8, 31, 13), fill=(40, 32, 24))
    d.chord((14, 11, 33, 26), 10, 170, fill=(120, 32, 24))
    d.chord((17, 19, 30, 26), 20, 160, fill=(232, 96, 96))
    d.line((14, 17, 33, 17), fill=(248, 208, 40))


def letters(d):
    d.rectangle((3, 6, 44, 29), fill=PAPER)
    d.polygon([(3, 6), (44, 6), (23, 20)], fill=PAPER_SHADE)
    d.line((3, 6, 23, 20), fill=(140, 132, 112))
    d.line((44, 6, 23, 20), fill=(140, 132, 112))
    d.line((3, 29, 18, 17), fill=(200, 192, 172))
    d.line((44, 29, 29, 17), fill=(200, 192, 172))
    d.ellipse((19, 16, 28, 25), fill=(176, 24, 32))
    d.ellipse((21, 18, 24, 21), fill=(224, 72, 72))
    d.rectangle((35, 8, 41, 15), fill=(64, 112, 200))
    d.rectangle((36, 9, 40, 14), fill=(120, 172, 240))


def book(d):
    d.polygon([(2, 8), (23, 5), (23, 29), (2, 30)], fill=(132, 60, 28))
    d.polygon([(45, 8), (24, 5), (24, 29), (45, 30)], fill=(132, 60, 28))
    d.polygon([(4, 6), (23, 3), (23, 27), (4, 28)], fill=PAPER)
    d.polygon([(43, 6), (24, 3), (24, 27), (43, 28)], fill=(244, 240, 224))
    d.line((23, 3, 23, 28), fill=(150, 140, 120))
    for i in range(6):
        y = 8 + i * 3
        d.line((7, y, 20, y - 1), fill=(110, 110, 130))
        d.line((27, y - 1, 40, y), fill=(110, 110, 130))
    d.rectangle((31, 2, 33, 12), fill=(200, 40, 48))


ICONS = {"EDITOR": editor, "NEWS": news, "CODE": code, "HARDWARE": hardware,
         "GAMES": games, "MUSIC": music, "SCENE": scene, "HUMOR": humor,
         "LETTERS": letters, "BOOK": book}


def main(src):
    out = os.path.join(src, "cels")
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS.items():
        im = cel.blank(W, H)
        draw(ImageDraw.Draw(im))
        cel.save(os.path.join(out, name + ".png"), cel.to_indexes(im))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
