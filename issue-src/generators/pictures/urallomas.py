"""URALLOMAS: a ring-shaped space station above a blue planet."""
import numpy as np

from artlib.raster import canvas, grid, paint, ramp, smooth_noise, smoothstep
from artlib.shapes import poly, rect, stars

SIZE = (640, 480)
HUB = (340.0, 180.0)


def space(img, x, y):
    neb = smooth_noise(640, 480, 140, seed=41, octaves=4)
    img[:] = (0, 0, 6)
    paint(img, smoothstep(0.45, 1.0, neb) * 0.45, (90, 30, 110))
    xs, ys, b = stars(640, 480, 500, seed=42)
    for sx, sy, sb in zip(xs, ys, b):
        v = 80 + 170 * sb ** 2
        img[sy, sx] = (v, v, min(255, v + 30))
    d = np.hypot(x - 600, y - 40)
    paint(img, np.exp(-d / 40.0), (252, 250, 220))
    paint(img, (np.abs(y - 40) < 1) * np.exp(-np.abs(x - 600) / 120.0), (252, 240, 200))


def planet(img, x, y):
    cx, cy, r = 150.0, 760.0, 480.0
    d = np.hypot(x - cx, y - cy)
    body = d < r
    bands = smooth_noise(640, 480, 40, seed=43, octaves=4)
    land = smoothstep(0.5, 0.56, bands)
    surf = ramp([(0, (20, 60, 150)), (1, (40, 120, 200))], bands)
    surf = surf * (1 - land[..., None]) + ramp([(0, (60, 120, 60)), (1, (170, 160, 100))], bands) * land[..., None]
    cloud = smoothstep(0.6, 0.75, smooth_noise(640, 480, 25, seed=44, octaves=4))
    surf = surf * (1 - cloud[..., None] * 0.8) + np.array([240, 244, 252]) * cloud[..., None] * 0.8
    light = np.clip(((x - cx) * 0.7 - (y - cy) * 0.7) / r + 0.35, 0.08, 1.0)
    img[body] = (surf * light[..., None])[body]
    atm = np.exp(-np.abs(d - r) / 10.0) * (d > r - 4) * np.clip(light * 1.4, 0, 1)
    paint(img, atm, (110, 190, 252))


def station(img, x, y):
    w, h = SIZE
    hx, hy = HUB
    # Ring: an ellipse band, its near half drawn over the hub.
    e = np.hypot((x - hx) / 180.0, (y - hy) / 62.0)
    ring = (e > 0.86) & (e < 1.0)
    metal = ramp([(0, (70, 74, 90)), (0.5, (200, 204, 214)), (1, (110, 114, 130))],
                 np.clip((x - hx + 180) / 360.0, 0, 1))
    paint(img, ring & (y < hy), metal * 0.8)
    for ax, ay in ((hx - 150, hy), (hx + 150, hy), (hx, hy - 52), (hx, hy + 52)):
        t = np.clip(((x - hx) * (ax - hx) + (y - hy) * (ay - hy)) /
                    ((ax - hx) ** 2 + (ay - hy) ** 2), 0, 1)
        dist = np.hypot(x - hx - t * (ax - hx), y - hy - t * (ay - hy))
        paint(img, dist < 2.5, (150, 154, 170))
    panel_y = (np.abs(y - hy) < 22)
    for x0, x1 in ((hx - 292, hx - 196), (hx + 196, hx + 292)):
        p = panel_y & (x > x0) & (x < x1)
        cells = (np.mod(x - x0, 14) < 12) & (np.mod(y - hy + 22, 11) < 9)
        paint(img, p, (40, 40, 60))
        paint(img, p & cells, ramp([(0, (30, 60, 160)), (1, (90, 150, 240))], (y - hy + 22) / 44.0))
        paint(img, (np.abs(y - hy) < 2) & (x > min(x0, x1) - 10) & (x < max(x0, x1) + 10)
              & ((x < hx - 178) | (x > hx + 178)), (170, 170, 180))
    hub = rect(x, y, hx - 26, hy - 40, hx + 26, hy + 40)
    paint(img, hub, ramp([(hx - 26, (80, 84, 100)), (hx, (230, 232, 240)), (hx + 26, (90, 94, 110))], x))
    for k in range(5):
        paint(img, rect(x, y, hx - 18, hy - 30 + k * 14, hx + 18, hy - 28 + k * 14), (60, 64, 80))
    paint(img, poly(w, h, [(hx - 10, hy - 40), (hx + 10, hy - 40), (hx + 4, hy - 70), (hx - 4, hy - 70)]),
          (170, 172, 184))
    paint(img, ring & (y >= hy), metal)
    win = ring & (np.mod(np.arctan2(y - hy, (x - hx) / 3.0) * 40, 3) < 0.8) & (y > hy)
    paint(img, win, (252, 230, 150))


def render():
    w, h = SIZE
    img = canvas(w, h)
    x, y = grid(w, h)
    space(img, x, y)
    planet(img, x, y)
    station(img, x, y)
    return img
