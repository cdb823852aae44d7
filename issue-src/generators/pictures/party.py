"""PARTY: a demo party hall, the big screen running an effect, rows of machines."""
import numpy as np

from artlib import font
from artlib.raster import canvas, grid, paint, ramp
from artlib.shapes import ellipse, poly, rect

SIZE = (640, 480)
SCREEN = (170, 40, 470, 210)


def big_screen(img, x, y):
    x0, y0, x1, y1 = SCREEN
    scr = rect(x, y, x0, y0, x1, y1)
    u, v = (x - x0) / 40.0, (y - y0) / 40.0
    plasma = np.sin(u * 1.3) + np.sin(v * 1.7 + u * 0.6) + np.sin(np.hypot(u - 4, v - 2) * 1.6)
    t = (plasma + 3) / 6.0
    col = ramp([(0, (40, 0, 90)), (0.3, (200, 30, 120)), (0.55, (252, 160, 40)),
                (0.75, (252, 240, 160)), (1, (60, 200, 240))], t)
    paint(img, scr, col)
    h, w = SIZE[1], SIZE[0]
    m = font.text_mask("VEXMORANDIL", sx=4, sy=5)
    pos = font.place((h, w), m, 320 - m.shape[1] // 2, 110)
    paint(img, font.dilate(pos, 2) & ~pos, (10, 0, 20))
    paint(img, pos, (252, 252, 252))
    paint(img, rect(x, y, x0 - 6, y0 - 6, x1 + 6, y1 + 6) & ~scr, (20, 20, 28))
    glow = np.exp(-np.hypot(np.clip(x, x0, x1) - x, np.clip(y, y0, y1) - y) / 40.0)
    paint(img, ~scr * glow * 0.35, (160, 80, 140))


def beams(img, x, y):
    for sx, tx, col in ((60, 200, (60, 120, 252)), (580, 440, (252, 60, 160)),
                        (320, 320, (80, 252, 140)), (150, 560, (252, 200, 60))):
        t = np.clip(y / 480.0, 0, 1)
        cx = sx + (tx - sx) * t
        width = 6 + 60 * t
        beam = np.clip(1 - np.abs(x - cx) / width, 0, 1) * 0.28
        paint(img, beam, col)


def tables(img, x, y):
    rs = np.random.RandomState(71)
    for row, (ty, s) in enumerate(((260, 0.5), (310, 0.7), (375, 0.95), (450, 1.25))):
        paint(img, rect(x, y, 0, ty, 640, ty + 10 * s), (60, 50, 70))
        paint(img, rect(x, y, 0, ty + 10 * s, 640, ty + 13 * s), (30, 24, 36))
        step = 70 * s
        for k in range(int(640 / step) + 1):
            mx = k * step + (row % 2) * step / 2 + rs.uniform(-6, 6)
            mw, mh = 34 * s, 28 * s
            screen = rect(x, y, mx - mw / 2, ty - mh, mx + mw / 2, ty - 2 * s)
            c = [(60, 120, 252), (80, 220, 120), (240, 240, 240), (252, 120, 200)][rs.randint(4)]
            paint(img, screen, (30, 30, 36))
            inner = rect(x, y, mx - mw / 2 + 3 * s, ty - mh + 3 * s, mx + mw / 2 - 3 * s, ty - 6 * s)
            paint(img, inner, c)
            if rs.rand() < 0.7:
                hx = mx + rs.uniform(-10, 10) * s
                head = ellipse(x, y, hx, ty - mh * 0.55 + 6 * s, 7 * s, 8 * s)
                body = ellipse(x, y, hx, ty + 12 * s, 16 * s, 14 * s) & (y < ty + 13 * s)
                paint(img, head | body, (12, 10, 18))


def render():
    w, h = SIZE
    img = canvas(w, h)
    x, y = grid(w, h)
    img[:] = ramp([(0, (14, 10, 30)), (240, (30, 20, 50)), (480, (8, 6, 14))], y)
    truss = (np.abs(y - 18) < 3) | ((np.abs(y - 18) < 10) & (np.mod(x + y, 20) < 2))
    paint(img, truss, (90, 90, 100))
    big_screen(img, x, y)
    banner = poly(w, h, [(16, 60), (140, 70), (140, 120), (16, 130)])
    paint(img, banner, (160, 20, 40))
    m = font.text_mask("PARTY", sx=3, sy=3)
    paint(img, font.place((h, w), m, 34, 80), (252, 230, 120))
    m = font.text_mask("1994", sx=2, sy=2)
    paint(img, font.place((h, w), m, 54, 106), (252, 230, 120))
    beams(img, x, y)
    tables(img, x, y)
    return img
