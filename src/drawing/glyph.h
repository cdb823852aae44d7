#pragma once

#include <cstdint>

#include "display/display_driver.h"
#include "fonts/fonts.h"

// One 8x16 character cell drawn through the bank walk.

namespace zo63 {

inline constexpr int GLYPH_CELL_WIDTH = 8;
inline constexpr int GLYPH_CELL_HEIGHT = 16;

// Draws the ink pixels of glyph `ch` of `font` in `colour` with the cell's
// top-left pixel at (x, y); background pixels keep what the screen holds.
// Colour 0 draws black ink. The part of a cell that lies off the 640x480
// screen is not drawn.
void draw_glyph(DisplayDriver& display, const FontTable& font, uint8_t ch, uint8_t colour, int x, int y);

}  // namespace zo63
