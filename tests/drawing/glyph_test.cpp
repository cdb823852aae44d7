#include "drawing/glyph.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "display/card_table.h"
#include "display/display_driver.h"
#include "display/geometry.h"
#include "fonts/fonts.h"
#include "platform/machine.h"
#include "support/null_frontend.h"

namespace zo63 {
namespace {

constexpr uint8_t BACKGROUND = 0x33;

// A machine in the 640x480x256 mode whose whole video memory holds BACKGROUND.
class GlyphScreen : public ::testing::Test {
protected:
    GlyphScreen() : machine(frontend), display(machine) {
        display.select_card(VESA_CARD);
        display.set_video_mode();
        std::memset(machine.vga.memory(), BACKGROUND, Vga::VIDEO_MEMORY_SIZE);
    }

    uint8_t at(int x, int y) const { return machine.vga.memory()[linear_address(x, y)]; }

    // The 8x16 cell at (x, y), row by row.
    std::array<uint8_t, 128> cell(int x, int y) const {
        std::array<uint8_t, 128> out{};
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c) out[r * 8 + c] = at(x + c, y + r);
        return out;
    }

    // What glyph ch in colour should look like over the background.
    static std::array<uint8_t, 128> expected_cell(const FontTable& font, uint8_t ch, uint8_t colour) {
        std::array<uint8_t, 128> out{};
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 8; ++c)
                out[r * 8 + c] = font[ch * 16 + r] & (0x80 >> c) ? colour : BACKGROUND;
        return out;
    }

    testing::NullFrontend frontend;
    Machine machine;
    DisplayDriver display;
};

struct CellPosition {
    int x, y;
    const char* what;
};

// Cells around every bank boundary: split inside a row (the boundary falls at
// x 256, 512, 128 and 384 of rows 102, 204, 307 and 409), at a row end whose
// stride carries, and at the screen's corners.
const CellPosition POSITIONS[] = {
    {0, 0, "top-left corner"},
    {250, 100, "row 102 split at x 256"},
    {252, 101, "split mid-cell"},
    {508, 203, "bank 1 to 2"},
    {124, 306, "bank 2 to 3"},
    {380, 408, "bank 3 to 4"},
    {0, 102, "stride carries into bank 1"},
    {632, 464, "bottom-right corner"},
};

TEST_F(GlyphScreen, EveryGlyphLooksTheSameAtEveryPosition) {
    const FontTable& font = reader_font();
    for (const CellPosition& p : POSITIONS) {
        for (int ch = 0; ch < 256; ++ch) {
            draw_glyph(display, font, uint8_t(ch), 0x0F, p.x, p.y);
            ASSERT_EQ(cell(p.x, p.y), expected_cell(font, uint8_t(ch), 0x0F))
                << p.what << ", glyph " << std::hex << ch;
            std::memset(machine.vga.memory(), BACKGROUND, SCREEN_BYTES);
        }
    }
}

TEST_F(GlyphScreen, TouchesNothingOutsideItsCell) {
    draw_glyph(display, rom_font_8x16(), 0xDB, 0x0F, 250, 100);  // full block
    size_t changed = 0;
    for (uint32_t a = 0; a < Vga::VIDEO_MEMORY_SIZE; ++a) changed += machine.vga.memory()[a] != BACKGROUND;
    EXPECT_EQ(changed, 128u);
    EXPECT_EQ(cell(250, 100), expected_cell(rom_font_8x16(), 0xDB, 0x0F));
}

TEST_F(GlyphScreen, SecondColourLandsOnInkPixelsOnly) {
    const FontTable& font = reader_font();
    for (uint8_t ch : {uint8_t('A'), uint8_t(0x8A), uint8_t(0xCE)}) {
        std::memset(machine.vga.memory(), BACKGROUND, SCREEN_BYTES);
        draw_glyph(display, font, ch, 0x21, 250, 100);
        draw_glyph(display, font, ch, 0x42, 250, 100);
        EXPECT_EQ(cell(250, 100), expected_cell(font, ch, 0x42)) << std::hex << int(ch);
    }
}

TEST_F(GlyphScreen, ColourZeroDrawsBlackInkAndSpaceDrawsNothing) {
    const FontTable& font = reader_font();
    draw_glyph(display, font, 'W', 0, 16, 16);
    EXPECT_EQ(cell(16, 16), expected_cell(font, 'W', 0));
    draw_glyph(display, font, ' ', 0x0F, 32, 16);
    EXPECT_EQ(cell(32, 16), expected_cell(font, ' ', 0x0F));
}

struct ClipCase {
    int x, y;
    int visible_width, visible_height;
};

// Cells reaching past the right or bottom edge keep their on-screen part and
// write nothing elsewhere (no wrap into the next row, nothing past the screen).
const ClipCase CLIPS[] = {
    {636, 100, 4, 16}, {100, 470, 8, 10}, {636, 470, 4, 10},    {640, 0, 0, 0},
    {0, 480, 0, 0},    {-4, 10, 0, 0},    {30000, 30000, 0, 0},
};

TEST_F(GlyphScreen, CellsPastTheScreenEdgeAreClipped) {
    for (const ClipCase& c : CLIPS) {
        std::memset(machine.vga.memory(), BACKGROUND, Vga::VIDEO_MEMORY_SIZE);
        draw_glyph(display, rom_font_8x16(), 0xDB, 0x0F, c.x, c.y);  // full block
        size_t changed = 0;
        for (uint32_t a = 0; a < Vga::VIDEO_MEMORY_SIZE; ++a)
            changed += machine.vga.memory()[a] != BACKGROUND;
        EXPECT_EQ(changed, size_t(c.visible_width * c.visible_height)) << c.x << "," << c.y;
        for (int r = 0; r < c.visible_height; ++r)
            for (int col = 0; col < c.visible_width; ++col)
                EXPECT_EQ(at(c.x + col, c.y + r), 0x0F) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace zo63
