"""PIXEL320: a 320x200 pixel-art landscape with hard colour bands.

Drawn with a small hand-picked set of colours and no dithering, in the style
of a paint program of the time: banded sky, snowy peaks, lake, pines.
"""
import numpy as np

from artlib.raster import canvas, grid, paint
from artlib.shapes import disc

SIZE = (320, 200)
DITHER = 0.0

SKY = [(40, 32, 96), (72, 48, 128), (120, 64, 148), (176, 88, 148), (224, 120, 128),
       (248, 164, 112), (252, 212, 120)]


def render():
    w, h = SIZE
    img = canvas(w, h)
    x, y = grid(w, h)
    band = np.clip((y / 110.0 * len(SKY)).astype(int), 0, len(SKY) - 1)
    # A checker step between bands, as hand-dithered skies had.
    edge = (np.mod(y, 110 / len(SKY)) > 110 / len(SKY) - 2) & ((x + y) % 2 == 0)
    band = np.where(edge, np.minimum(band + 1, len(SKY) - 1), band)
    img[:] = np.array(SKY)[band]
    paint(img, disc(x, y, 230, 92, 20), (252, 240, 180))
    xs = np.arange(w, dtype=float)
    peaks = 70 + 30 * np.abs(np.sin(xs / 31.0 + 1)) + 12 * np.abs(np.sin(xs / 11.0))
    mt = y > peaks[None, :]
    paint(img, mt, (88, 72, 120))
    paint(img, mt & (x + y * 0.6 > np.floor(x / 31.0) * 31 + 40), (64, 52, 96))
    paint(img, mt & (y < peaks[None, :] + 9), (236, 236, 252))
    hills = 112 + 8 * np.sin(xs / 19.0)
    paint(img, y > hills[None, :], (40, 80, 64))
    lake = (y > 132) & (y < 170)
    paint(img, lake, (56, 88, 160))
    paint(img, lake & (np.mod(y, 4) == 0) & (np.mod(x + y * 3, 13) < 6), (120, 150, 212))
    paint(img, lake & (np.abs(x - 230) < 12 - (y - 132) * 0.25) & (np.mod(y, 3) == 0),
          (252, 220, 150))
    paint(img, y >= 170, (32, 64, 40))
    paint(img, (y >= 170) & ((x * 7 + y * 3) % 11 == 0), (64, 112, 56))
    rs = np.random.RandomState(81)
    for _ in range(18):
        tx = rs.randint(0, 320)
        if 150 < tx < 300 and rs.rand() < 0.7:
            continue
        base, hgt = rs.randint(176, 200), rs.randint(26, 48)
        rel = (base - y) / hgt
        crown = (rel > 0.15) & (rel < 1) & (np.abs(x - tx) <= (1 - rel) * hgt * 0.28 *
                                             (1 - np.mod(rel * 4, 1) * 0.4))
        paint(img, (np.abs(x - tx) <= 1) & (rel >= 0) & (rel <= 0.2), (72, 44, 28))
        paint(img, crown, (16, 48, 32))
        paint(img, crown & (x < tx), (32, 80, 48))
    return img
