"""EJSZAKA: a city at night over the river, a lit chain bridge and the moon."""
import numpy as np

from artlib.raster import canvas, grid, paint, ramp
from artlib.shapes import stars

SIZE = (640, 480)
RIVER = 330


def sky(img, x, y):
    img[:] = ramp([(0, (6, 8, 28)), (RIVER, (40, 40, 90))], y)
    xs, ys, b = stars(640, 480, 220, seed=31, y_max=240)
    for sx, sy, sb in zip(xs, ys, b):
        img[sy, sx] = (120 + 130 * sb, 120 + 130 * sb, 150 + 100 * sb)
    d = np.hypot(x - 520, y - 80)
    paint(img, np.exp(-d / 60.0) * 0.5, (160, 170, 220))
    paint(img, d < 30, (240, 240, 220))
    paint(img, (d < 30) & (np.hypot(x - 510, y - 74) < 8), (210, 210, 200))
    paint(img, (d < 30) & (np.hypot(x - 530, y - 92) < 5), (216, 216, 204))


def skyline(img, x, y, seed, base, hmin, hmax, colour, lit, window_p):
    rs = np.random.RandomState(seed)
    cx = -10
    while cx < 640:
        bw = rs.randint(24, 60)
        top = base - rs.randint(hmin, hmax)
        body = (x >= cx) & (x < cx + bw) & (y >= top) & (y < base)
        paint(img, body, colour)
        if rs.rand() < 0.25:
            paint(img, (np.abs(x - cx - bw // 2) < 1) & (y >= top - 24) & (y < top), colour)
            img[top - 25:top - 23, cx + bw // 2 - 1:cx + bw // 2 + 1] = (252, 40, 40)
        for wy in range(top + 6, base - 6, 9):
            for wx in range(cx + 4, cx + bw - 6, 7):
                if rs.rand() < window_p:
                    c = lit[rs.randint(len(lit))]
                    img[wy:wy + 4, wx:wx + 3] = c
        cx += bw + rs.randint(0, 6)


def bridge(img, x, y):
    """A chain bridge across the river: two towers, sagging chains, lamps."""
    deck = 372
    dark = (52, 46, 92)
    towers = (190, 450)
    for tx in towers:
        paint(img, (np.abs(x - tx) < 10) & (y > 280) & (y < 420), dark)
        paint(img, (np.abs(x - tx) < 5) & (y > 296) & (y < 330), (120, 110, 170))
    top = 284.0
    mid, half = sum(towers) / 2.0, (towers[1] - towers[0]) / 2.0
    inner = top + 78 * (1 - ((x - mid) / half) ** 2)
    left = top + 88 * (np.clip(towers[0] - x, 0, None) / towers[0]) ** 1.4
    right = top + 88 * (np.clip(x - towers[1], 0, None) / (640 - towers[1])) ** 1.4
    chain = np.where(x < towers[0], left, np.where(x > towers[1], right, inner))
    paint(img, np.abs(y - chain) < 1.5, dark)
    paint(img, (np.abs(y - chain) < 2) & (np.mod(x, 16) < 2), (252, 220, 140))
    hangers = (np.mod(x, 16) < 1) & (y > chain) & (y < deck)
    paint(img, hangers, (30, 28, 56))
    paint(img, (y >= deck) & (y < deck + 7), dark)
    paint(img, (y >= deck - 2) & (y < deck) & (np.mod(x, 12) < 2), (252, 200, 120))


def river(img, x, y):
    wat = y >= RIVER
    img[wat] = ramp([(RIVER, (20, 24, 60)), (480, (6, 8, 24))], y)[wat]
    src_y = np.clip(2 * RIVER - y, 0, 479).astype(int)
    wave = (np.sin(y * 0.9) * 3 + np.sin(y * 0.37 + x * 0.05) * 2).astype(int)
    src_x = np.clip(x.astype(int) + wave, 0, 639)
    refl = img[src_y, src_x]
    bright = refl.sum(-1) > 300
    streak = wat & bright & (np.mod(y, 3) != 0)
    img[streak] = img[streak] * 0.3 + refl[streak] * 0.6


def render():
    w, h = SIZE
    img = canvas(w, h)
    x, y = grid(w, h)
    sky(img, x, y)
    warm = [(252, 220, 120), (252, 180, 80), (200, 230, 252), (252, 240, 200)]
    skyline(img, x, y, 32, RIVER, 60, 170, (28, 30, 64), [(90, 90, 130)], 0.15)
    skyline(img, x, y, 33, RIVER, 30, 110, (16, 16, 40), warm, 0.3)
    river(img, x, y)
    bridge(img, x, y)
    return img
