"""BALATON: the lake at sunset, flat-topped hills on the far shore."""
import numpy as np

from artlib.raster import canvas, grid, paint, ramp, smooth_noise, smoothstep
from artlib.shapes import poly

SIZE = (640, 480)
HORIZON = 262
SUN = (420.0, 222.0)


def stretched(cell, sx, seed):
    """Smooth noise stretched sx times along x: horizontal streaks."""
    w, h = SIZE
    n = smooth_noise(w // sx + 2, h, cell, seed=seed, octaves=3)
    return n[:, (np.arange(w) // sx)]


def sky(img, x, y):
    img[:] = ramp([(0, (28, 28, 88)), (120, (120, 60, 130)), (200, (236, 110, 96)),
                   (HORIZON, (252, 190, 100))], y)
    d = np.hypot(x - SUN[0], (y - SUN[1]) * 1.6)
    paint(img, np.exp(-d / 90.0) * 0.8, (252, 220, 140))
    band = smoothstep(70, 120, y) * (1 - smoothstep(200, 240, y))
    clouds = smoothstep(0.55, 0.72, stretched(30, 5, 11))
    lit = ramp([(0, (120, 50, 110)), (1, (252, 150, 120))], 1 - np.clip(np.abs(x - SUN[0]) / 500, 0, 1))
    paint(img, clouds * band * 0.85, lit)
    sun = np.hypot(x - SUN[0], y - SUN[1]) <= 26
    paint(img, sun, (252, 248, 210))


def far_shore(img, x, y):
    w, h = SIZE
    # Table mountains: rounded flanks and flat tops, hazy blue-violet.
    hills = [(120, 70, 34, 60), (300, 40, 22, 70), (520, 90, 40, 80)]
    top = np.full(w, float(HORIZON))
    xs = np.arange(w, dtype=float)
    for cx, half, height, flank in hills:
        prof = height * smoothstep(cx - half - flank, cx - half, xs) * \
            (1 - smoothstep(cx + half, cx + half + flank, xs))
        top = np.minimum(top, HORIZON - prof)
    top -= 4 + 3 * np.sin(xs / 17.0) ** 2
    paint(img, (y >= top[None, :]) & (y <= HORIZON), (78, 48, 96))
    paint(img, (y >= HORIZON - 5) & (y <= HORIZON), (60, 36, 80))


def water(img, x, y):
    wat = y > HORIZON
    depth = (y - HORIZON) / (480 - HORIZON)
    mirror = ramp([(0, (236, 140, 110)), (0.3, (140, 70, 120)), (1, (30, 26, 80))], depth)
    img[wat] = mirror[wat]
    ripple = stretched(3, 8, 12) > 0.58
    paint(img, wat & (y < HORIZON + 14), (90, 52, 100))
    paint(img, wat & ripple, (210, 130, 136))
    spread = 14 + depth * 120
    glint = (np.abs(x - SUN[0]) < spread) & ripple & wat
    fade = 1 - np.clip(np.abs(x - SUN[0]) / spread, 0, 1)
    paint(img, glint * fade, (252, 236, 170))


def boats(img, x, y):
    w, h = SIZE
    for bx, by, s in ((210, 300, 1.0), (330, 284, 0.6), (560, 330, 1.4)):
        hull = poly(w, h, [(bx - 18 * s, by), (bx + 20 * s, by), (bx + 14 * s, by + 5 * s),
                           (bx - 14 * s, by + 5 * s)])
        sail = poly(w, h, [(bx, by - 2), (bx, by - 44 * s), (bx + 18 * s, by - 4)])
        jib = poly(w, h, [(bx - 2, by - 40 * s), (bx - 2, by - 4), (bx - 16 * s, by - 4)])
        paint(img, hull | sail | jib, (36, 20, 48))
        paint(img, sail & (x > bx + 1), (70, 40, 80))


def reeds(img, x, y):
    rs = np.random.RandomState(1963)
    w, h = SIZE
    for side in (0, 1):
        for _ in range(70):
            base = rs.uniform(0, 130) if side == 0 else rs.uniform(510, 640)
            height = rs.uniform(60, 190)
            lean = rs.uniform(-0.25, 0.25)
            top_y = 480 - height
            seg = (y > top_y) & (y <= 480)
            cx = base + lean * (480 - y) + 0.0015 * (480 - y) ** 2 * np.sign(lean)
            paint(img, seg & (np.abs(x - cx) < 1.2), (20, 12, 28))
            if rs.rand() < 0.35:
                hx = base + lean * height + 0.0015 * height ** 2 * np.sign(lean)
                paint(img, (np.abs(x - hx) < 3) & (np.abs(y - top_y - 10) < 9), (44, 20, 20))


def render(F=2):
    w, h = SIZE
    img = canvas(w, h)
    x, y = grid(w, h)
    sky(img, x, y)
    far_shore(img, x, y)
    water(img, x, y)
    boats(img, x, y)
    reeds(img, x, y)
    return img
