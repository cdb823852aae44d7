"""The seven buttons of the bar, in their normal and pressed looks.

Each button is a grey marbled tile with a dark frame and a light bevel; the
symbol sits on it embossed (light with a dark drop shadow). The pressed look
is the same tile with the symbol shaded darker; for the page buttons it also
serves as the disabled look. Tiles are cut from one marble texture at the
button's bar position, so the bar reads as one slab of stone.
"""
import numpy as np
from PIL import Image, ImageDraw

from . import font
from .menu_palette import RAMPS_BY_NAME
from .raster import BAYER8, smooth_noise

BAR_TOP = 429
BUTTON_HEIGHT = 35

# name: (left x on the bar, width)
BUTTONS = {
    "prev": (62, 35),
    "next": (138, 36),
    "up": (203, 35),
    "music": (271, 35),
    "save": (338, 62),
    "dos": (424, 52),
    "color": (499, 73),
}

GREY = RAMPS_BY_NAME["grey"]   # 24 steps, black to white


def marble_field():
    """Marble brightness 0..1 over the whole bar strip (640 x 35)."""
    n = smooth_noise(640, BUTTON_HEIGHT, 12, seed=631, octaves=4)
    x, y = np.meshgrid(np.arange(640.0), np.arange(BUTTON_HEIGHT))
    veins = np.abs(np.sin(x * 0.055 + y * 0.16 + n * 7.0))
    return 0.55 + 0.45 * veins ** 0.45 - 0.12 * n


def _tile(x0, w):
    """Grey index array of the marbled tile with frame and bevel."""
    m = marble_field()[:, x0:x0 + w]
    dith = np.tile(BAYER8, (5, 10))[:BUTTON_HEIGHT, x0 % 8:x0 % 8 + w]
    level = np.clip(np.round(8 + m * 6 + dith * 1.2), 7, 15).astype(int)
    g = np.array(GREY)[level]
    g[1, 1:w - 1] = GREY[21]
    g[1:BUTTON_HEIGHT - 1, 1] = GREY[21]
    g[2, 2:w - 2] = GREY[19]
    g[2:BUTTON_HEIGHT - 2, 2] = GREY[19]
    g[BUTTON_HEIGHT - 2, 1:w - 1] = GREY[6]
    g[1:BUTTON_HEIGHT - 1, w - 2] = GREY[6]
    g[BUTTON_HEIGHT - 3, 2:w - 2] = GREY[8]
    g[2:BUTTON_HEIGHT - 2, w - 3] = GREY[8]
    g[0, :] = g[-1, :] = GREY[1]
    g[:, 0] = g[:, -1] = GREY[1]
    return g


def _poly_mask(w, points):
    im = Image.new("1", (w, BUTTON_HEIGHT), 0)
    ImageDraw.Draw(im).polygon(points, fill=1)
    return np.array(im, bool)


def _arrow(w, direction):
    cx, cy = (w - 1) / 2.0, 16.0
    # Left-pointing arrow around the origin: head 10 long, shaft 10 long.
    pts = [(-11, 0), (-1, -9), (-1, -4), (10, -4), (10, 4), (-1, 4), (-1, 9)]
    if direction == "right":
        pts = [(-x, y) for x, y in pts]
    elif direction == "up":
        pts = [(y, x) for x, y in pts]
    return _poly_mask(w, [(cx + x, cy + y) for x, y in pts])


def _note(w):
    im = Image.new("1", (w, BUTTON_HEIGHT), 0)
    d = ImageDraw.Draw(im)
    d.ellipse((7, 20, 14, 25), fill=1)
    d.ellipse((19, 17, 26, 22), fill=1)
    d.rectangle((13, 8, 14, 22), fill=1)
    d.rectangle((25, 5, 26, 19), fill=1)
    d.polygon([(13, 8), (26, 5), (26, 9), (13, 12)], fill=1)
    return np.array(im, bool)


def _word(w, text):
    m = font.text_mask(text, scale=2, spacing=1)
    x = (w - m.shape[1]) // 2
    return font.place((BUTTON_HEIGHT, w), m, x, 10)


SYMBOLS = {
    "prev": lambda w: _arrow(w, "left"),
    "next": lambda w: _arrow(w, "right"),
    "up": lambda w: _arrow(w, "up"),
    "music": _note,
    "save": lambda w: _word(w, "SAVE"),
    "dos": lambda w: _word(w, "DOS"),
    "color": lambda w: _word(w, "COLOR"),
}


def button(name, pressed=False):
    """Palette index array (35 x width) of one button look."""
    x0, w = BUTTONS[name]
    g = _tile(x0, w)
    sym = SYMBOLS[name](w)
    shadow = font.shift(sym, 1, 1) & ~sym
    edge = sym & ~font.shift(sym, 1, 1)   # top-left rim of the symbol
    if pressed:
        g[shadow] = GREY[10]
        g[sym] = GREY[5]
        g[edge] = GREY[7]
    else:
        g[shadow] = GREY[3]
        g[sym] = GREY[22]
        g[edge] = GREY[23]
    return g.astype(np.uint8)
