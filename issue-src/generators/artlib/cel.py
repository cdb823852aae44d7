"""Helpers for the small pictures (CELs) drawn in the menu palette.

A CEL is drawn over the menu or an article page with index 0 transparent, so
pictures are painted in RGBA: transparent where alpha is low, and mapped onto
the free entries of the menu palette elsewhere. The free entries never
include the text, shadow or bar indexes, so a CEL cannot disturb the
highlight bar's recolouring.
"""
import numpy as np
from PIL import Image

from . import font, menu_palette
from .raster import remap, save_indexed

OUTLINE = (4, 4, 8)


def to_indexes(rgba, dither=0.0, outline=True):
    """Index array of an RGBA picture (PIL image or array) in the menu palette."""
    a = np.asarray(rgba, np.float64)
    solid = a[..., 3] >= 128
    if outline:
        ring = font.dilate(solid, 1) & ~solid
        a[ring, :3] = OUTLINE
        solid = solid | ring
    idx, _ = menu_palette.free_palette()
    pixels = remap(a[..., :3], menu_palette.PALETTE, idx, dither=dither)
    pixels[~solid] = 0
    return pixels


def save(path, pixels):
    save_indexed(path, pixels, menu_palette.PALETTE)


def supersampled(render, w, h, factor=4):
    """Render at factor x the size (render(w, h) -> float RGB) and box-filter down."""
    big = render(w * factor, h * factor)
    return big.reshape(h, factor, w, factor, 3).mean(axis=(1, 3))


def blank(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))
