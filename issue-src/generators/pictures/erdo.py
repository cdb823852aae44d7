"""ERDO: a misty pine forest with light falling through the trees."""
import numpy as np

from artlib.raster import canvas, grid, lerp, paint, ramp, smooth_noise, smoothstep
from artlib.shapes import ellipse

SIZE = (640, 480)
FOG = np.array([200.0, 220.0, 190.0])


def pine(x, y, cx, base, height, width):
    """A stacked-cone pine tree as a mask."""
    rel = (base - y) / height
    tiers = 1 - np.mod(rel * 5, 1.0) * 0.45
    half = width * (1 - rel) * tiers * 0.5
    crown = (rel > 0.12) & (rel < 1) & (np.abs(x - cx) < half)
    trunk = (rel >= 0) & (rel <= 0.14) & (np.abs(x - cx) < width * 0.06)
    return crown, trunk


def layer(img, x, y, seed, count, base, hmin, hmax, colour, haze):
    rs = np.random.RandomState(seed)
    col = lerp(colour, FOG, haze)
    trunk_col = lerp((60, 40, 24), FOG, haze)
    for _ in range(count):
        cx = rs.uniform(-30, 670)
        b = base + rs.uniform(-8, 8)
        hgt = rs.uniform(hmin, hmax)
        crown, trunk = pine(x, y, cx, b, hgt, hgt * 0.42)
        paint(img, trunk, trunk_col)
        paint(img, crown, col)
        paint(img, crown & (x > cx + 2), col * 0.85)
    paint(img, y > base + 6, lerp((40, 70, 30), FOG, haze))


def render():
    w, h = SIZE
    img = canvas(w, h)
    x, y = grid(w, h)
    img[:] = ramp([(0, (230, 240, 200)), (260, (170, 200, 160)), (480, (90, 120, 80))], y)
    layer(img, x, y, 51, 26, 300, 120, 200, (60, 100, 80), 0.7)
    layer(img, x, y, 52, 18, 340, 160, 260, (40, 80, 50), 0.45)
    layer(img, x, y, 53, 11, 390, 220, 340, (24, 60, 32), 0.2)
    # Forest floor with a path and grass.
    floor = y > 392
    g = smooth_noise(640, 480, 10, seed=54, octaves=3)
    img[floor] = ramp([(0, (40, 70, 24)), (1, (110, 140, 50))], g)[floor]
    path = floor & (np.abs(x - 320 - (480 - y) * 0.3) < 10 + (y - 392) * 0.9)
    paint(img, path, ramp([(0, (150, 120, 80)), (1, (190, 160, 110))], g))
    layer_near(img, x, y)
    # Light shafts from the upper right.
    u = (x - 560) + (y - 0) * 0.55
    shafts = 0.5 + 0.5 * np.sin(u / 18.0) * np.sin(u / 7.0 + 1)
    beam = smoothstep(0.6, 1.0, shafts) * (1 - smoothstep(0, 420, y)) * \
        smoothstep(-420, 0, u) * 0.35
    paint(img, beam, (252, 250, 210))
    mushrooms(img, x, y)
    return img


def layer_near(img, x, y):
    for cx, base, hgt in ((40, 520, 470), (610, 510, 500)):
        crown, trunk = pine(x, y, cx, base, hgt, hgt * 0.45)
        paint(img, trunk, (40, 26, 16))
        paint(img, crown, (10, 34, 18))
        paint(img, crown & (x < cx - 4), (20, 52, 28))
    rs = np.random.RandomState(55)
    for _ in range(140):
        gx, gy = rs.uniform(0, 640), rs.uniform(420, 480)
        hgt = rs.uniform(6, 18)
        blade = (np.abs(x - gx - (gy - y) * 0.2) < 0.8) & (y < gy) & (y > gy - hgt)
        paint(img, blade, (30 + rs.uniform(0, 40), 90 + rs.uniform(0, 60), 30))


def mushrooms(img, x, y):
    for mx, my, s in ((470, 452, 1.0), (492, 462, 0.7), (150, 446, 0.8)):
        paint(img, (np.abs(x - mx) < 3 * s) & (y > my - 10 * s) & (y < my + 4), (240, 230, 210))
        cap = ellipse(x, y, mx, my - 10 * s, 11 * s, 7 * s) & (y < my - 9 * s)
        paint(img, cap, (210, 30, 30))
        for dx, dy in ((-5, -14), (3, -15), (6, -11), (-2, -12)):
            paint(img, cap & (np.hypot(x - mx - dx * s, y - my - dy * s) < 1.3 * s), (252, 252, 240))
