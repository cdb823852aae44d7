"""Raster helpers: gradients, smooth noise, ordered-dither remapping, PNG output.

Every generator renders in floating-point RGB (0..255) and then maps the
picture onto a palette with an 8x8 Bayer matrix. Ordered dithering keeps the
pixel-art look of the period and, unlike error diffusion, is reproducible
pixel for pixel from the same input.
"""
import numpy as np
from PIL import Image

BAYER8 = np.array([
    [0, 32, 8, 40, 2, 34, 10, 42],
    [48, 16, 56, 24, 50, 18, 58, 26],
    [12, 44, 4, 36, 14, 46, 6, 38],
    [60, 28, 52, 20, 62, 30, 54, 22],
    [3, 35, 11, 43, 1, 33, 9, 41],
    [51, 19, 59, 27, 49, 17, 57, 25],
    [15, 47, 7, 39, 13, 45, 5, 37],
    [63, 31, 55, 23, 61, 29, 53, 21]], dtype=np.float64) / 64.0 - 0.5

# Perceptual weights for the colour distance (green counts most).
WEIGHTS = np.array([0.30, 0.59, 0.11]) * 3.0


def canvas(w, h, rgb=(0, 0, 0)):
    img = np.zeros((h, w, 3), dtype=np.float64)
    img[:] = rgb
    return img


def grid(w, h):
    """Pixel-centre coordinates: (x, y) arrays of shape (h, w)."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    return x, y


def lerp(a, b, t):
    t = np.asarray(t, dtype=np.float64)[..., None]
    return np.asarray(a, np.float64) * (1 - t) + np.asarray(b, np.float64) * t


def ramp(stops, t):
    """Colour along a list of (position, rgb) stops for values t (any shape)."""
    t = np.clip(np.asarray(t, dtype=np.float64), stops[0][0], stops[-1][0])
    out = np.zeros(t.shape + (3,))
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        m = (t >= p0) & (t <= p1)
        f = (t[m] - p0) / max(p1 - p0, 1e-9)
        out[m] = lerp(c0, c1, f)
    return out


def paint(img, mask, colour):
    """Blend colour into img where mask (0..1 or bool) is set."""
    m = np.clip(np.asarray(mask, dtype=np.float64), 0, 1)[..., None]
    img[:] = img * (1 - m) + np.asarray(colour, np.float64) * m


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def smooth_noise(w, h, cell, seed, octaves=4, persistence=0.5):
    """Fractal value noise in 0..1, made from bicubically enlarged random grids."""
    rs = np.random.RandomState(seed)
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for _ in range(octaves):
        gw, gh = max(2, int(w / cell) + 3), max(2, int(h / cell) + 3)
        small = rs.rand(gh, gw).astype(np.float32)
        big = Image.fromarray(small, mode="F").resize(
            (int(gw * cell), int(gh * cell)), Image.BICUBIC)
        total += amp * np.asarray(big, dtype=np.float64)[:h, :w]
        norm += amp
        amp *= persistence
        cell = max(cell / 2.0, 1.0)
    total /= norm
    lo, hi = total.min(), total.max()
    return (total - lo) / max(hi - lo, 1e-9)


def nearest(rgb, palette):
    """Index into palette of the nearest colour to each pixel of rgb (N x 3)."""
    pal = np.asarray(palette, np.float64) * np.sqrt(WEIGHTS)
    px = rgb * np.sqrt(WEIGHTS)
    out = np.empty(len(px), dtype=np.int64)
    cn = (pal ** 2).sum(1)
    for s in range(0, len(px), 65536):
        p = px[s:s + 65536]
        d = cn[None, :] - 2.0 * p @ pal.T
        out[s:s + 65536] = d.argmin(1)
    return out


def remap(img, palette, indexes=None, dither=24.0):
    """Map an RGB picture onto palette entries with ordered dithering.

    palette: 256 x 3 (8-bit values); indexes: the entries that may be used
    (all when None); dither: amplitude of the Bayer offset in 8-bit units,
    one value or one per pixel (0 where an area must stay flat).
    Returns an (h, w) uint8 array of palette indexes.
    """
    h, w, _ = img.shape
    idx = np.arange(len(palette)) if indexes is None else np.asarray(indexes)
    pal = np.asarray(palette, np.float64)[idx]
    by = np.tile(BAYER8, (h // 8 + 1, w // 8 + 1))[:h, :w]
    amp = np.broadcast_to(np.asarray(dither, np.float64), (h, w))
    src = np.clip(img + (by * amp)[..., None], 0, 255).reshape(-1, 3)
    return idx[nearest(src, pal)].reshape(h, w).astype(np.uint8)


def to6bit(palette):
    """Round 8-bit palette values to what a 6-bit DAC shows (multiples of 4)."""
    p = np.clip(np.round(np.asarray(palette, np.float64) / 4.0), 0, 63)
    return (p * 4).astype(np.uint8)


def fit_palette(img, colours=256, seed=1, sample=40000, rounds=8):
    """A palette for img: median cut, refined by a few k-means rounds."""
    h, w, _ = img.shape
    q = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8)).quantize(
        colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = np.array(q.getpalette()[:colours * 3], np.float64).reshape(-1, 3)
    if len(pal) < colours:
        pal = np.vstack([pal, np.zeros((colours - len(pal), 3))])
    rs = np.random.RandomState(seed)
    pts = img.reshape(-1, 3)[rs.randint(0, h * w, sample)]
    for _ in range(rounds):
        lab = nearest(pts, pal)
        for k in range(colours):
            sel = pts[lab == k]
            if len(sel):
                pal[k] = sel.mean(0)
    return to6bit(pal)


def save_indexed(path, pixels, palette):
    """Write an (h, w) index array as an 8-bit indexed PNG with the palette."""
    im = Image.fromarray(np.asarray(pixels, np.uint8), mode="P")
    flat = [int(v) for v in np.asarray(palette, np.uint8).reshape(-1)]
    im.putpalette(flat)
    im.save(path, optimize=False)


def quantise_picture(img, dither=20.0, seed=1):
    """Own 256-colour palette and index picture for a full-screen picture."""
    pal = fit_palette(img, 256, seed=seed)
    return remap(img, pal, dither=dither), pal
