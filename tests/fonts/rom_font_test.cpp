#include <gtest/gtest.h>

#include "font_test_util.h"
#include "fonts/font_build.h"
#include "fonts/fonts.h"

namespace zo63 {
namespace {

using font_test::column_bits;

int first_ink_row(const Glyph& g) {
    for (int r = 0; r < GLYPH_HEIGHT; ++r)
        if (g[r]) return r;
    return -1;
}
int last_ink_row(const Glyph& g) {
    for (int r = GLYPH_HEIGHT - 1; r >= 0; --r)
        if (g[r]) return r;
    return -1;
}

struct InkExtent {
    uint8_t code;
    int first_row, last_row;  // -1, -1: empty
};

// Letters stand on row 11 and capitals start at row 2; this VGA font's
// descenders end on row 14, clear of row 15 (which a 15-pixel pitch overlaps).
const InkExtent EXTENTS[] = {
    {0x00, -1, -1},
    {0x20, -1, -1},
    {0xFF, -1, -1},
    {'A', 2, 11},
    {'H', 2, 11},
    {'Z', 2, 11},
    {'b', 2, 11},
    {'x', 5, 11},
    {'g', 5, 14},
    {'p', 5, 14},
    {0x90, 0, 11} /* E acute */,
    {0xDB, 0, 15},
};

TEST(RomFont, InkExtentsFollowTheVgaLayout) {
    for (const InkExtent& e : EXTENTS) {
        Glyph g = glyph_rows(rom_font_8x16(), e.code);
        EXPECT_EQ(first_ink_row(g), e.first_row) << std::hex << int(e.code);
        EXPECT_EQ(last_ink_row(g), e.last_row) << std::hex << int(e.code);
    }
}

TEST(RomFont, TextGlyphsLeaveTheBottomRowFree) {
    for (int code = 0x20; code <= 0xA8; ++code)
        if (code != 0x7F) {
            EXPECT_EQ(glyph_rows(rom_font_8x16(), uint8_t(code))[15], 0) << std::hex << code;
        }
}

TEST(RomFont, AccentedCodePage437LettersAreTheLetterWithAMark) {
    // é over e, ö over o, ü over u, á over a: same body, ink added above it.
    const std::pair<uint8_t, uint8_t> pairs[] = {{0x82, 'e'}, {0x94, 'o'}, {0x81, 'u'}, {0xA0, 'a'}};
    for (auto [accented, plain] : pairs) {
        Glyph a = glyph_rows(rom_font_8x16(), accented), p = glyph_rows(rom_font_8x16(), plain);
        EXPECT_NE(a, p);
        EXPECT_TRUE(std::equal(a.begin() + 5, a.end(), p.begin() + 5)) << std::hex << int(accented);
    }
}

// Line styles leaving a box-drawing glyph at each edge: 0 none, 1 single, 2 double.
struct BoxLines {
    uint8_t code;
    int up, right, down, left;
};

const BoxLines BOX_LINES[] = {
    {0xB3, 1, 0, 1, 0}, {0xB4, 1, 0, 1, 1}, {0xB5, 1, 0, 1, 2}, {0xB6, 2, 0, 2, 1}, {0xB7, 0, 0, 2, 1},
    {0xB8, 0, 0, 1, 2}, {0xB9, 2, 0, 2, 2}, {0xBA, 2, 0, 2, 0}, {0xBB, 0, 0, 2, 2}, {0xBC, 2, 0, 0, 2},
    {0xBD, 2, 0, 0, 1}, {0xBE, 1, 0, 0, 2}, {0xBF, 0, 0, 1, 1}, {0xC0, 1, 1, 0, 0}, {0xC1, 1, 1, 0, 1},
    {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 1, 0}, {0xC4, 0, 1, 0, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 2, 1, 0},
    {0xC7, 2, 1, 2, 0}, {0xC8, 2, 2, 0, 0}, {0xC9, 0, 2, 2, 0}, {0xCA, 2, 2, 0, 2}, {0xCB, 0, 2, 2, 2},
    {0xCC, 2, 2, 2, 0}, {0xCD, 0, 2, 0, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 2, 0, 2}, {0xD0, 2, 1, 0, 1},
    {0xD1, 0, 2, 1, 2}, {0xD2, 0, 1, 2, 1}, {0xD3, 2, 1, 0, 0}, {0xD4, 1, 2, 0, 0}, {0xD5, 0, 2, 1, 0},
    {0xD6, 0, 1, 2, 0}, {0xD7, 2, 1, 2, 1}, {0xD8, 1, 2, 1, 2}, {0xD9, 1, 0, 0, 1}, {0xDA, 0, 1, 1, 0},
};

// Checks that every line leaves the cell with the same cross-section as the
// plain single or double line, and that no ink touches an edge without a line;
// then any two glyphs join across cells.
void expect_box_lines_join(const FontTable& font, bool skip_reader_letters) {
    Glyph single_v = glyph_rows(font, 0xB3), double_v = glyph_rows(font, 0xBA);
    Glyph single_h = glyph_rows(font, 0xC4), double_h = glyph_rows(font, 0xCD);
    const uint8_t vertical[3] = {0, single_v[0], double_v[0]};
    const uint16_t horizontal[3] = {0, column_bits(single_h, 0), column_bits(double_h, 0)};
    ASSERT_NE(vertical[1], 0);
    ASSERT_NE(horizontal[1], 0);
    for (const BoxLines& b : BOX_LINES) {
        if (skip_reader_letters && (b.code == 0xB5 || b.code == 0xD6)) continue;
        Glyph g = glyph_rows(font, b.code);
        EXPECT_EQ(g[0], vertical[b.up]) << std::hex << int(b.code) << " top";
        EXPECT_EQ(g[15], vertical[b.down]) << std::hex << int(b.code) << " bottom";
        EXPECT_EQ(column_bits(g, 0), horizontal[b.left]) << std::hex << int(b.code) << " left";
        EXPECT_EQ(column_bits(g, 7), horizontal[b.right]) << std::hex << int(b.code) << " right";
    }
}

TEST(RomFont, BoxDrawingLinesReachTheCellEdges) {
    expect_box_lines_join(rom_font_8x16(), false);
}

TEST(ReaderFont, BoxDrawingLinesReachTheCellEdges) {
    expect_box_lines_join(reader_font(), true);
}

TEST(RomFont, ShadesAndBlocksFillTheirPartOfTheCell) {
    const FontTable& f = rom_font_8x16();
    // Shades repeat every 2 rows and every 4 columns, so they tile seamlessly.
    for (uint8_t shade : {0xB0, 0xB1, 0xB2}) {
        Glyph g = glyph_rows(f, shade);
        for (int r = 0; r < GLYPH_HEIGHT; ++r) {
            EXPECT_NE(g[r], 0) << std::hex << int(shade) << " row " << r;
            EXPECT_EQ(g[r] >> 4, g[r] & 0x0F) << std::hex << int(shade) << " row " << r;
            if (r >= 2) {
                EXPECT_EQ(g[r], g[r - 2]) << std::hex << int(shade) << " row " << r;
            }
        }
    }
    Glyph full = glyph_rows(f, 0xDB), lower = glyph_rows(f, 0xDC), upper = glyph_rows(f, 0xDF);
    Glyph left = glyph_rows(f, 0xDD), right = glyph_rows(f, 0xDE);
    for (int r = 0; r < GLYPH_HEIGHT; ++r) {
        EXPECT_EQ(full[r], 0xFF) << r;
        EXPECT_EQ(left[r], 0xF0) << r;
        EXPECT_EQ(right[r], 0x0F) << r;
        EXPECT_TRUE(lower[r] == 0xFF || lower[r] == 0) << r;
        EXPECT_EQ(lower[r] ^ upper[r], 0xFF) << r;  // the halves tile the cell
    }
    EXPECT_EQ(upper[0], 0xFF);
    EXPECT_EQ(lower[15], 0xFF);
}

}  // namespace
}  // namespace zo63
