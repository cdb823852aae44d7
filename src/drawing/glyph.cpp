#include "drawing/glyph.h"

#include "drawing/bank_walk.h"

namespace zo63 {

// Each row byte is tested from bit 7 (the leftmost pixel) down; the cursor
// takes the bank step after every pixel and the 632-byte stride after every
// row, so a cell may cross a bank boundary anywhere.
void draw_glyph(DisplayDriver& display, const FontTable& font, uint8_t ch, uint8_t colour, int x, int y) {
    const VisibleBlock cell = visible_block(x, y, GLYPH_CELL_WIDTH, GLYPH_CELL_HEIGHT);
    if (cell.empty()) return;
    const uint8_t* rows = font.data() + ch * GLYPH_CELL_HEIGHT;
    BankWalk walk(display, screen_cursor(x, y));
    for (uint16_t row = 0; row < cell.height; ++row) {
        uint8_t mask = 0x80;
        for (uint16_t col = 0; col < cell.width; ++col, mask >>= 1) {
            if (rows[row] & mask) walk.pixel() = colour;
            walk.step();
        }
        walk.end_row(cell.width);
    }
}

}  // namespace zo63
