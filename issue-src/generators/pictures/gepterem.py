"""GEPTEREM: a computer room of the nineties, beige machines and blue screens."""
import numpy as np

from artlib import font
from artlib.raster import canvas, grid, paint, ramp
from artlib.shapes import poly, rect

SIZE = (640, 480)
BACK = (150, 110, 490, 300)   # back wall rectangle
VP = (320.0, 200.0)           # vanishing point


def room(img, x, y):
    w, h = SIZE
    bx0, by0, bx1, by1 = BACK
    img[:] = (170, 176, 160)
    ceiling = poly(w, h, [(0, 0), (640, 0), (bx1, by0), (bx0, by0)])
    floor = poly(w, h, [(0, 480), (640, 480), (bx1, by1), (bx0, by1)])
    left = poly(w, h, [(0, 0), (bx0, by0), (bx0, by1), (0, 480)])
    right = poly(w, h, [(640, 0), (bx1, by0), (bx1, by1), (640, 480)])
    paint(img, ceiling, (200, 204, 196))
    paint(img, left, (150, 160, 150))
    paint(img, right, (130, 140, 132))
    paint(img, rect(x, y, bx0, by0, bx1, by1), (184, 190, 176))
    # Floor tiles in perspective: lines to the vanishing point and rows.
    depth = (y - VP[1]) / (480 - VP[1])
    u = (x - VP[0]) / np.maximum(depth, 1e-3)
    v = 1.0 / np.maximum(depth, 1e-3)
    tile = (np.floor(u / 60.0) + np.floor(v * 2.0)).astype(int) % 2
    paint(img, floor, np.where(tile[..., None] == 1, [[[96, 100, 110]]], [[[140, 144, 150]]]))
    # Fluorescent light panels on the ceiling.
    for k in range(3):
        d = 0.25 + k * 0.3
        yy = VP[1] - (VP[1] - 0) * (1 - d) * 0.9
        half = 60 * (1 - d) + 20
        paint(img, (np.abs(y - yy) < 6 * (1 - d) + 2) & (np.abs(x - VP[0]) < half), (250, 252, 240))
    # Window on the back wall with the sky outside.
    win = rect(x, y, 230, 130, 410, 210)
    paint(img, win, ramp([(130, (110, 160, 230)), (210, (200, 230, 250))], y))
    paint(img, win & ((np.abs(x - 320) < 2) | (np.abs(y - 170) < 2)), (220, 220, 210))


def crt(img, x, y, cx, top, s, screen_fn):
    """A beige monitor on a desktop case, scaled by s, screen drawn by screen_fn."""
    w = 80 * s
    case = rect(x, y, cx - w * 0.6, top + 62 * s, cx + w * 0.6, top + 80 * s)
    paint(img, case, (200, 192, 164))
    paint(img, rect(x, y, cx + w * 0.2, top + 68 * s, cx + w * 0.5, top + 71 * s), (90, 90, 90))
    body = rect(x, y, cx - w / 2, top, cx + w / 2, top + 60 * s)
    paint(img, body, (214, 206, 180))
    paint(img, rect(x, y, cx + w / 2 - 3 * s, top, cx + w / 2, top + 60 * s), (170, 162, 136))
    sx0, sy0, sx1, sy1 = cx - w / 2 + 7 * s, top + 6 * s, cx + w / 2 - 7 * s, top + 48 * s
    scr = rect(x, y, sx0, sy0, sx1, sy1)
    screen_fn(img, x, y, scr, sx0, sy0, sx1, sy1)
    paint(img, rect(x, y, cx - 4 * s, top + 52 * s, cx + 4 * s, top + 54 * s), (80, 200, 80))


def blue_panels(img, x, y, scr, x0, y0, x1, y1):
    paint(img, scr, (0, 0, 170))
    mid = (x0 + x1) / 2
    frame = scr & ((np.abs(x - x0 - 2) < 0.8) | (np.abs(x - x1 + 2) < 0.8) |
                   (np.abs(x - mid) < 0.8) | (np.abs(y - y0 - 2) < 0.8) | (np.abs(y - y1 + 4) < 0.8))
    paint(img, frame, (80, 240, 252))
    rows = scr & (np.mod(y - y0, 4) < 1.2) & (y > y0 + 4) & (y < y1 - 6) & \
        (np.mod(x * 0.7 + np.floor((y - y0) / 4) * 13, 17) < 11)
    paint(img, rows, (200, 220, 252))
    paint(img, scr & (y > y1 - 3), (0, 160, 160))


def code_screen(img, x, y, scr, x0, y0, x1, y1):
    paint(img, scr, (8, 8, 8))
    line = np.floor((y - y0) / 5)
    indent = np.mod(line * 7, 3) * 6
    rows = scr & (np.mod(y - y0, 5) < 2) & (x > x0 + 3 + indent) & \
        (x < x0 + 10 + indent + np.mod(line * 37, 50))
    paint(img, rows, (120, 240, 120))


def desk(img, x, y, x0, x1, top, s):
    paint(img, rect(x, y, x0, top, x1, top + 8 * s), (150, 110, 70))
    paint(img, rect(x, y, x0, top + 8 * s, x1, top + 10 * s), (100, 70, 40))
    for lx in (x0 + 6 * s, x1 - 10 * s):
        paint(img, rect(x, y, lx, top + 10 * s, lx + 4 * s, top + 60 * s), (70, 70, 76))


def render():
    w, h = SIZE
    img = canvas(w, h)
    x, y = grid(w, h)
    room(img, x, y)
    # Back row of machines, small and far.
    desk(img, x, y, 170, 470, 270, 0.45)
    for cx in (215, 320, 425):
        crt(img, x, y, cx, 234, 0.45, blue_panels)
    # Near desk with two machines, a keyboard and a poster on the wall.
    desk(img, x, y, 20, 620, 400, 1.2)
    crt(img, x, y, 170, 300, 1.25, blue_panels)
    crt(img, x, y, 470, 300, 1.25, code_screen)
    for kx in (170, 470):
        paint(img, poly(w, h, [(kx - 70, 418), (kx + 70, 418), (kx + 76, 436), (kx - 76, 436)]),
              (196, 190, 170))
        keys = rect(x, y, kx - 66, 421, kx + 66, 433) & (np.mod(x, 8) < 6) & (np.mod(y - 421, 4) < 3)
        paint(img, keys, (232, 228, 212))
    poster = poly(w, h, [(40, 90), (120, 110), (120, 230), (40, 250)])
    paint(img, poster, (30, 30, 80))
    m = font.text_mask("VX", sx=5, sy=6)
    paint(img, font.place((h, w), m, 52, 140), (252, 200, 60))
    m = font.text_mask("PARTY", sx=2, sy=2)
    paint(img, font.place((h, w), m, 52, 200), (252, 120, 150))
    return img
