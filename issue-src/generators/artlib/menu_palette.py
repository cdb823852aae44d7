"""The menu palette (MenuPalette): roles of the special entries and the ramps.

The reader draws with fixed palette indexes (text colours, heading, shadow,
highlight bar, pointers); those entries get the colours of their role. The
remaining entries are colour ramps shared by the menu background, the button
images and the small pictures (CELs), which are all drawn in this palette.
"""
import numpy as np

from .raster import to6bit

BLACK = 0x00
TEXT_COLOURS = (0x04, 0x68, 0x8A, 0x4B)   # the COLOR button's cycle
HEADING_COLOUR = 0x49
SHADOW_COLOUR = 0x07
BAR_COLOUR = 0x4A
BAR_SHADOW_COLOUR = 0x4C
EMPHASIS_COLOUR = 0x53
POINTER_OUTLINE = 0xC5
POINTER_FILL = 0xFE
DISK_BODY = 0x06
DISK_LABEL = 0xE1
DISK_MARKS = 0x12

ROLES = {
    BLACK: (0, 0, 0),
    0x04: (176, 212, 168),   # grey green
    0x68: (108, 232, 100),   # green
    0x8A: (164, 204, 252),   # pale blue
    0x4B: (228, 216, 112),   # olive yellow
    HEADING_COLOUR: (252, 176, 60),     # warm orange, stands out from all four
    SHADOW_COLOUR: (8, 8, 16),
    BAR_COLOUR: (180, 204, 212),        # light grey cyan
    BAR_SHADOW_COLOUR: (104, 124, 136),
    EMPHASIS_COLOUR: (252, 132, 148),   # coral pink
    POINTER_OUTLINE: (252, 212, 172),   # light peach
    POINTER_FILL: (220, 28, 28),        # red
    DISK_BODY: (0, 96, 40),             # dark green
    DISK_LABEL: (0, 0, 0),
    DISK_MARKS: (192, 192, 192),
}

SPECIAL = sorted(ROLES)
FREE = [i for i in range(256) if i not in ROLES]

# Ramps for the free entries: (name, steps, stops as (position, rgb)).
RAMPS = [
    ("grey", 24, [(0, (0, 0, 0)), (1, (252, 252, 252))]),
    ("navy", 20, [(0, (4, 4, 20)), (0.5, (28, 40, 104)), (1, (120, 160, 236))]),
    ("violet", 16, [(0, (16, 4, 28)), (0.5, (84, 40, 120)), (1, (216, 168, 240))]),
    ("red", 16, [(0, (28, 0, 4)), (0.5, (164, 24, 28)), (1, (252, 168, 152))]),
    ("orange", 16, [(0, (48, 16, 0)), (0.5, (220, 104, 20)), (1, (252, 220, 148))]),
    ("gold", 12, [(0, (60, 44, 0)), (0.6, (232, 188, 32)), (1, (252, 248, 184))]),
    ("earth", 16, [(0, (24, 12, 4)), (0.5, (120, 76, 36)), (1, (232, 196, 148))]),
    ("leaf", 20, [(0, (0, 16, 4)), (0.5, (40, 124, 36)), (1, (196, 240, 120))]),
    ("teal", 16, [(0, (0, 20, 24)), (0.5, (16, 124, 136)), (1, (160, 244, 236))]),
    ("skin", 10, [(0, (88, 44, 28)), (1, (252, 220, 188))]),
    ("rose", 12, [(0, (40, 4, 24)), (0.5, (188, 48, 112)), (1, (252, 184, 216))]),
    ("steel", 16, [(0, (12, 16, 24)), (0.5, (76, 92, 112)), (1, (200, 216, 232))]),
    ("olive", 10, [(0, (24, 24, 4)), (1, (188, 184, 96))]),
    ("indigo", 17, [(0, (8, 8, 40)), (0.5, (60, 44, 160)), (1, (176, 168, 252))]),
    ("sky", 10, [(0, (72, 136, 212)), (1, (228, 244, 252))]),
    ("dusk", 10, [(0, (72, 32, 96)), (0.5, (212, 88, 112)), (1, (252, 196, 120))]),
]


def _ramp_colours(steps, stops):
    out = []
    for i in range(steps):
        t = i / (steps - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                f = (t - p0) / (p1 - p0)
                out.append([a + (b - a) * f for a, b in zip(c0, c1)])
                break
    return out


def build():
    """The 256 x 3 palette (8-bit values, multiples of 4) and the ramp table.

    Returns (palette, ramps) where ramps maps a ramp's name to its indexes,
    darkest first.
    """
    pal = np.zeros((256, 3), np.float64)
    for i, rgb in ROLES.items():
        pal[i] = rgb
    free = iter(FREE)
    ramps = {}
    for name, steps, stops in RAMPS:
        idx = []
        for c in _ramp_colours(steps, stops):
            i = next(free)
            pal[i] = c
            idx.append(i)
        ramps[name] = idx
    assert next(free, None) is None, "ramps must fill every free entry"
    return to6bit(pal), ramps


PALETTE, RAMPS_BY_NAME = build()


def free_palette():
    """(indexes, colours) of the entries a picture may use freely."""
    return np.array(FREE), PALETTE[FREE]


def nearest_free(rgb):
    """The free entry closest to an 8-bit colour (for pixel-art drawing)."""
    d = ((PALETTE[FREE].astype(float) - np.asarray(rgb, float)) ** 2 *
         np.array([0.3, 0.59, 0.11])).sum(1)
    return int(FREE[int(d.argmin())])
