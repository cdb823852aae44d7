#!/usr/bin/env python3
"""Writes the full-screen picture entries into pictures/, each with its own
256-colour palette fitted to the picture and ordered dithering.

Usage: gen_pictures.py [SRC_DIR [NAME ...]] (all pictures when no name).
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib.raster import quantise_picture, save_indexed  # noqa: E402

NAMES = ["BALATON", "VARHEGY", "EJSZAKA", "URALLOMAS", "ERDO", "GEPTEREM", "PARTY",
         "PIXEL320"]


def make(src, name):
    mod = importlib.import_module("pictures." + name.lower())
    img = mod.render()
    w, h = mod.SIZE
    assert img.shape == (h, w, 3), name
    dither = getattr(mod, "DITHER", 14.0)
    pixels, pal = quantise_picture(img, dither=dither, seed=63)
    save_indexed(os.path.join(src, "pictures", name + ".png"), pixels, pal)


def main(src, names):
    os.makedirs(os.path.join(src, "pictures"), exist_ok=True)
    for name in names or NAMES:
        make(src, name)


if __name__ == "__main__":
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    main(sys.argv[1] if len(sys.argv) > 1 else here, sys.argv[2:])
