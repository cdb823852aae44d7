// A golden page of text in the reader's font: every Hungarian letter, the
// substituted code points and the box-drawing set, drawn with draw_glyph in
// the menu's and the text block's spacing. Compared pixel for pixel;
// ZO63_UPDATE_GOLDEN=1 rewrites it from the current output.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/card_table.h"
#include "display/display_driver.h"
#include "drawing/glyph.h"
#include "fonts/font_build.h"
#include "fonts/fonts.h"
#include "platform/machine.h"
#include "support/golden_frame.h"
#include "support/null_frontend.h"

namespace zo63 {
namespace {

enum : uint8_t { BACK = 1, PANEL = 2, SHADOW = 7, TEXT = 4, HEADING = 0x49, BOX = 0x53, GRID = 3 };

// The reader's byte for a character: the choice for Hungarian letters,
// code page 437 for everything else.
uint8_t reader_byte(char32_t c) {
    static constexpr std::pair<char32_t, uint8_t> HUNGARIAN[] = {{U'Á', 0x8F}, {U'Í', 0xD6}, {U'Ó', 0xE0},
                                                                 {U'Ö', 0x99}, {U'Ő', 0xA7}, {U'Ú', 0xE9},
                                                                 {U'Ű', 0xEB}, {U'ő', 0x93}, {U'ű', 0x96}};
    for (auto [letter, code] : HUNGARIAN)
        if (letter == c) return code;
    for (int code = 0; code < 256; ++code)
        if (CP437_UNICODE[code] == c) return uint8_t(code);
    return '?';
}

class Page {
public:
    Page() : machine(frontend), display(machine) {
        display.select_card(VESA_CARD);
        display.set_video_mode();
        const uint8_t palette[] = {0,  0,  0,  8, 12, 24, 14, 20, 34, 20, 24, 30,
                                   63, 56, 20, 0, 0,  0,  0,  0,  0,  12, 12, 16};
        machine.vga.dac_write(0, 8, palette);
        const uint8_t heading[] = {40, 63, 50}, box[] = {63, 40, 30};
        machine.vga.dac_write(HEADING, 1, heading);
        machine.vga.dac_write(BOX, 1, box);
        fill(0, 0, 640, 480, BACK);
    }

    void fill(int x, int y, int w, int h, uint8_t colour) {
        for (int r = y; r < y + h; ++r) std::memset(machine.vga.memory() + r * 640 + x, colour, size_t(w));
    }

    // A menu line: 9-pixel cells, shadow in colour 7 two pixels down and right.
    void menu_line(int x, int y, const std::u32string& text, uint8_t colour) {
        for (char32_t c : text) {
            draw_glyph(display, reader_font(), reader_byte(c), SHADOW, x + 2, y + 2);
            draw_glyph(display, reader_font(), reader_byte(c), colour, x, y);
            x += 9;
        }
    }

    // A text-block line: 8-pixel cells, no shadow.
    void block_line(int x, int y, const std::u32string& text, uint8_t colour) {
        for (char32_t c : text) {
            draw_glyph(display, reader_font(), reader_byte(c), colour, x, y);
            x += 8;
        }
    }

    Frame render() {
        Frame frame;
        machine.vga.render(frame);
        return frame;
    }

    testing::NullFrontend frontend;
    Machine machine;
    DisplayDriver display;
};

void draw_sample_page(Page& page) {
    page.fill(8, 8, 624, 150, PANEL);
    page.menu_line(16, 14, U"ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP", HEADING);
    page.menu_line(16, 30, U"árvíztűrő tükörfúrógép", TEXT);
    page.menu_line(16, 46, U"Á É Í Ó Ö Ő Ú Ü Ű  á é í ó ö ő ú ü ű", TEXT);
    page.menu_line(16, 62, U"Éjjel-nappal Ő: ŐSZI HÍREK ÚJSÁGÍRÓKNAK", TEXT);
    // The thirteen substituted codes, then the codes they replace in the ROM font.
    int x = 16;
    for (const HungarianLetter& h : HUNGARIAN_SUBSTITUTIONS) {
        draw_glyph(page.display, reader_font(), h.code, SHADOW, x + 2, 82);
        draw_glyph(page.display, reader_font(), h.code, TEXT, x, 80);
        draw_glyph(page.display, rom_font_8x16(), h.code, GRID, x, 98);
        x += 18;
    }
    page.menu_line(16, 122, U"8A 8B 8F 93 96 99 A7 B5 D6 E0 E9 EB FB", GRID);

    // A frame of box lines in the text block's 15-pixel pitch: the lines join.
    const std::u32string frame[] = {
        U"╔══════════╦═══════╗ ┌──────┬─────┐ ░░▒▒▓▓██", U"║ Cikkek   ║ Ő ű Á ║ │ Zene │ 1.  │ ░░▒▒▓▓██",
        U"╠══════════╬═══════╣ ├──────┼─────┤ ▄▄▀▀▌▐",   U"║ Képek    ║ Í Ó Ú ║ │ Hang │ 2.  │ ▀▀▄▄▐▌",
        U"╚══════════╩═══════╝ └──────┴─────┘ ╒═╤╕╓─╥╖", U"╞╡╟╢ ╘╧╛╙╨╜ ╪╫ ┘┌ ═║ ─│ ╫╪ ╜╙╛╘ ╞═╡ ╟─╢",
    };
    page.fill(8, 166, 624, 104, PANEL);
    for (int i = 0; i < 6; ++i) page.block_line(16, 172 + 15 * i, frame[i], BOX);

    // All 256 glyphs of the reader's font, 16 a row, in 8-pixel cells.
    page.fill(8, 278, 624, 194, PANEL);
    for (int ch = 0; ch < 256; ++ch)
        draw_glyph(page.display, reader_font(), uint8_t(ch), ch >= 0xB0 && ch <= 0xDF ? BOX : TEXT,
                   16 + (ch % 16) * 12, 282 + (ch / 16) * 11);
    for (int ch = 0; ch < 256; ++ch)
        draw_glyph(page.display, rom_font_8x16(), uint8_t(ch), GRID, 230 + (ch % 32) * 12,
                   282 + (ch / 32) * 22);
}

TEST(FontGolden, PageOfHungarianTextAndBoxDrawing) {
    Page page;
    draw_sample_page(page);
    Frame frame = page.render();
    EXPECT_TRUE(testing::matches_golden("fonts/reader_font_page", frame));
}

}  // namespace
}  // namespace zo63
