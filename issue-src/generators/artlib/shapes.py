"""Shape masks for the procedural pictures (float coverage 0..1 or bool)."""
import numpy as np
from PIL import Image, ImageDraw


def poly(w, h, points):
    im = Image.new("L", (w, h), 0)
    ImageDraw.Draw(im).polygon([tuple(p) for p in points], fill=255)
    return np.asarray(im, np.float64) / 255.0 > 0.5


def rect(x, y, x0, y0, x1, y1):
    return (x >= x0) & (x < x1) & (y >= y0) & (y < y1)


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rounded(x, y, x0, y0, x1, y1, r):
    cx = np.clip(x, x0 + r, x1 - r)
    cy = np.clip(y, y0 + r, y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def stars(w, h, count, seed, y_max=None):
    """Deterministic star positions and brightnesses."""
    rs = np.random.RandomState(seed)
    xs = rs.randint(0, w, count)
    ys = rs.randint(0, y_max or h, count)
    b = rs.rand(count)
    return xs, ys, b
