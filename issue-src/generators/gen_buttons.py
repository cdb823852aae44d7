#!/usr/bin/env python3
"""Writes buttons/NAME.png and buttons/NAME_pressed.png in the menu palette."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import buttons, menu_palette  # noqa: E402
from artlib.raster import save_indexed  # noqa: E402


def main(src):
    out = os.path.join(src, "buttons")
    os.makedirs(out, exist_ok=True)
    for name in buttons.BUTTONS:
        for pressed in (False, True):
            path = os.path.join(out, name + ("_pressed" if pressed else "") + ".png")
            save_indexed(path, buttons.button(name, pressed), menu_palette.PALETTE)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
