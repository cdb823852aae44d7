"""VARHEGY: a castle on a green hill under a summer sky."""
import numpy as np

from artlib.raster import canvas, grid, paint, ramp, smooth_noise, smoothstep
from artlib.shapes import poly, rect

SIZE = (640, 480)


def sky(img, x, y):
    img[:] = ramp([(0, (40, 90, 190)), (300, (170, 210, 240))], y)
    n = smooth_noise(640, 480, 70, seed=21, octaves=5)
    cloud = smoothstep(0.52, 0.68, n) * (1 - smoothstep(150, 260, y))
    shade = ramp([(0, (252, 252, 252)), (1, (170, 180, 210))], np.clip((n - 0.55) * 3, 0, 1))
    paint(img, cloud, shade)


def hills(img, x, y):
    xs = np.arange(640.0)
    far = 300 - 30 * smooth_noise(640, 1, 120, seed=22, octaves=3)[0]
    paint(img, y > far[None, :], (110, 150, 170))
    mid = 330 - 20 * smooth_noise(640, 1, 90, seed=23, octaves=3)[0]
    paint(img, y > mid[None, :], (80, 140, 100))
    top = 200 + 0.0009 * (xs - 330) ** 2 + 10 * np.sin(xs / 37.0)
    top = np.minimum(top, 420)
    hill = y > top[None, :]
    grass = ramp([(0, (150, 200, 80)), (1, (40, 100, 40))], (x - 150) / 450.0)
    tex = smooth_noise(640, 480, 20, seed=24, octaves=3)
    img[hill] = (grass * (0.92 + 0.16 * tex[..., None]))[hill]
    # A winding path up to the gate.
    path_x = 330 + 60 * np.sin((y - 240) / 45.0) * np.clip((y - 240) / 200.0, 0, 1)
    path = hill & (np.abs(x - path_x) < 3 + (y - 240) / 30.0) & (y > 248)
    paint(img, path, (200, 180, 130))
    return top


def castle(img, x, y):
    w, h = SIZE
    stone = ramp([(250, (230, 220, 200)), (330, (200, 184, 160)), (390, (150, 130, 110))], x)
    parts = [rect(x, y, 250, 190, 410, 258),         # curtain wall
             rect(x, y, 236, 150, 272, 258),         # left tower
             rect(x, y, 388, 160, 420, 258),         # right tower
             rect(x, y, 300, 110, 350, 200)]         # keep
    for x0, x1, top in ((250, 410, 190), (236, 272, 150), (388, 420, 160), (300, 350, 110)):
        for cx in np.arange(x0, x1 - 2, 8):
            parts.append(rect(x, y, cx, top - 6, cx + 5, top))
    body = np.logical_or.reduce(parts)
    paint(img, body, stone)
    paint(img, body & ((x > 262) & (x < 272) | (x > 410) | (x > 340) & (x < 350) & (y < 200)),
          (150, 134, 116))
    roofs = [poly(w, h, [(232, 150), (276, 150), (254, 100)]),
             poly(w, h, [(384, 160), (424, 160), (404, 116)]),
             poly(w, h, [(296, 110), (354, 110), (325, 56)])]
    for r in roofs:
        paint(img, r, ramp([(0, (220, 70, 50)), (1, (130, 30, 30))], (x - 230) / 200.0))
    paint(img, rect(x, y, 324, 30, 326, 58), (60, 50, 40))
    paint(img, poly(w, h, [(326, 30), (350, 36), (326, 42)]), (230, 40, 50))
    for wx, wy in ((250, 170), (252, 210), (400, 180), (318, 130), (330, 160), (290, 220), (364, 220)):
        paint(img, rect(x, y, wx, wy, wx + 6, wy + 11), (50, 40, 50))
    gate = (np.hypot(x - 330, y - 236) < 12) | rect(x, y, 318, 236, 342, 258)
    paint(img, gate & (y < 258), (40, 30, 30))


def trees(img, x, y):
    rs = np.random.RandomState(26)
    for _ in range(26):
        tx, ty = rs.uniform(0, 640), rs.uniform(400, 480)
        if 200 < tx < 460 and ty < 430:
            continue
        r = rs.uniform(14, 30)
        crown = np.hypot(x - tx, (y - ty) * 1.1) < r
        paint(img, (np.abs(x - tx) < 3) & (y > ty), (80, 50, 30))
        paint(img, crown, (30, 90, 40))
        paint(img, crown & (np.hypot(x - tx + r * 0.3, y - ty + r * 0.3) < r * 0.6), (70, 140, 60))


def render():
    w, h = SIZE
    img = canvas(w, h)
    x, y = grid(w, h)
    sky(img, x, y)
    hills(img, x, y)
    castle(img, x, y)
    trees(img, x, y)
    return img
