#!/usr/bin/python3
"""Draws the desktop icon packaging/zo63.png from the issue's cover picture.

A 128x128 crop of issue-src/cels/COVER.png (the sun over the grid, clear of
the title and the issue number) is halved to 64x64 by averaging each 2x2
block, so the pixel art stays crisp. The output depends on the source only
(no time stamp or other metadata), so a rerun gives the same bytes.
Needs Debian's python3-pil. Usage: packaging/make_icon.py [OUT.png]
"""
import pathlib
import sys

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "issue-src" / "cels" / "COVER.png"
CROP = (40, 48, 168, 176)  # left, top, right, bottom in the cover
SIZE = 64


def make_icon(source: pathlib.Path) -> Image.Image:
    cover = Image.open(source).convert("RGB")
    return cover.crop(CROP).resize((SIZE, SIZE), Image.BOX)


def main() -> int:
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "packaging" / "zo63.png"
    temporary = out.with_name(out.name + ".partial")
    make_icon(SOURCE).save(temporary, format="PNG", optimize=True)
    temporary.replace(out)  # whole or not at all
    return 0


if __name__ == "__main__":
    sys.exit(main())
