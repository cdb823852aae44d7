/*
 * Builds PSF1 and PSF2 fonts in memory, each glyph tagged with its own index. It checks how
 * parse_psf reads them and their Unicode tables, and how cp437_font puts glyphs into code page 437
 * order. It also checks which damaged inputs raise FontError and with what message, and how
 * place_accented_capital moves an accent and a letter body into fixed rows. Storing the table in
 * reverse makes a wrong lookup show up as a wrong index.
 */
#include "fonts/font_build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/psf.h"

namespace zo63 {
namespace {

// Glyph i of the fixtures: row 0 holds i's low byte, row 1 its high byte, so
// every glyph is distinguishable.
std::vector<uint8_t> fixture_glyph(int i, int height) {
    // Needs a height of at least two rows.
    std::vector<uint8_t> rows(height, 0);
    rows[0] = uint8_t(i);
    rows[1] = uint8_t(i >> 8);
    return rows;
}

// Writes one to three UTF-8 bytes, enough for code points below 10000h, which covers every
// character these fixtures use.
void put_utf8(std::vector<uint8_t>& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(uint8_t(cp));
    } else if (cp < 0x800) {
        out.push_back(uint8_t(0xC0 | cp >> 6));
        out.push_back(uint8_t(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(uint8_t(0xE0 | cp >> 12));
        out.push_back(uint8_t(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(uint8_t(0x80 | (cp & 0x3F)));
    }
}

// A PSF2 font of `count` 8 x height glyphs; glyph i shows code point map[i].
std::vector<uint8_t> make_psf2(int count, int height, const std::vector<char32_t>& map) {
    std::vector<uint8_t> b;
    auto le32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(uint8_t(v >> 8 * k));
    };
    // Header fields in order: PSF2 magic, version, header size 32, flags (1 when a Unicode table
    // follows), glyph count, bytes per glyph (one per 8-pixel row, so equal to height), height and
    // width.
    le32(0x864AB572);
    le32(0);
    le32(32);
    le32(map.empty() ? 0 : 1);
    le32(uint32_t(count));
    le32(uint32_t(height));
    le32(uint32_t(height));
    le32(8);
    for (int i = 0; i < count; ++i) {
        auto rows = fixture_glyph(i, height);
        b.insert(b.end(), rows.begin(), rows.end());
    }
    // Each table entry is one glyph's code point in UTF-8, closed by the FFh separator.
    for (char32_t cp : map) {
        put_utf8(b, cp);
        b.push_back(0xFF);
    }
    return b;
}

// A PSF1 font of 256 8x16 glyphs with a table; glyph i shows map[i], then a
// sequence (ignored) for glyph 0.
std::vector<uint8_t> make_psf1(const std::vector<char32_t>& map) {
    // PSF1 magic, mode 2 (Unicode table present) and 16 bytes per glyph.
    std::vector<uint8_t> b = {0x36, 0x04, 0x02, 16};
    for (int i = 0; i < 256; ++i) {
        auto rows = fixture_glyph(i, 16);
        b.insert(b.end(), rows.begin(), rows.end());
    }
    auto le16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    for (int i = 0; i < 256; ++i) {
        le16(uint16_t(map[i]));
        // FFFEh opens a sequence entry, here A followed by a combining acute, before FFFFh closes
        // glyph 0's entry.
        if (i == 0) {
            le16(0xFFFE);
            le16('A');
            le16(0x0301);
        }
        le16(0xFFFF);
    }
    return b;
}

// Code page 437 characters, stored in reverse order.
std::vector<char32_t> reversed_cp437() {
    // Glyph i shows the character of code 255 - i, so a lookup that ignored the table would give
    // the wrong index.
    std::vector<char32_t> map(CP437_UNICODE.rbegin(), CP437_UNICODE.rend());
    return map;
}

int fixture_index(const FontTable& t, int code) {
    // Rows 0 and 1 of a code's 16-byte glyph hold the fixture index's low and high bytes.
    return t[code * 16] | t[code * 16 + 1] << 8;
}

TEST(ParsePsf, ReadsBothFormatsAndTheirUnicodeTables) {
    for (const auto& bytes : {make_psf1(reversed_cp437()), make_psf2(256, 16, reversed_cp437())}) {
        PsfFont font = parse_psf(bytes);
        EXPECT_EQ(font.glyph_count, 256);
        EXPECT_EQ(font.width, 8);
        EXPECT_EQ(font.height, 16);
        // é is code 82h in code page 437, so with the reversed table it is glyph 255 - 82h = 125.
        // Ő is not in code page 437, so its lookup gives -1.
        EXPECT_EQ(font.find(U'\u00E9'), 255 - 0x82);  // é
        EXPECT_EQ(font.find(U'\u2588'), 255 - 0xDB);  // full block
        EXPECT_EQ(font.find(U'\u0150'), -1);
    }
}

TEST(Cp437Font, PutsGlyphsInCodePage437OrderByTheUnicodeTable) {
    for (const auto& bytes : {make_psf1(reversed_cp437()), make_psf2(256, 16, reversed_cp437())}) {
        FontTable t = cp437_font(parse_psf(bytes));
        for (int code = 0; code < 256; ++code) EXPECT_EQ(fixture_index(t, code), 255 - code);
    }
}

TEST(Cp437Font, TakesGlyphsByPositionWithoutATable) {
    // With no table, code c simply takes glyph c.
    FontTable t = cp437_font(parse_psf(make_psf2(256, 16, {})));
    for (int code = 0; code < 256; ++code) EXPECT_EQ(fixture_index(t, code), code);
}

struct BadFont {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
};

std::vector<BadFont> bad_fonts() {
    auto psf1 = make_psf1(reversed_cp437());
    auto psf2 = make_psf2(256, 16, reversed_cp437());
    auto bad_utf8 = make_psf2(1, 16, {U'A'});
    // The table starts after the 32-byte header and one 16-byte glyph, so this replaces the A with
    // a lead byte whose continuation never comes.
    bad_utf8[32 + 16] = 0xC3;  // lead byte followed by the separator
    auto huge = psf2;
    // Bytes 16-19 are the glyph count field, here set to 7FFFFFFFh.
    huge[16] = 0xFF, huge[17] = 0xFF, huge[18] = 0xFF, huge[19] = 0x7F;
    // psf1 table loses three bytes, cutting into the final FFFFh. psf2 glyphs stops one byte short
    // of 256 * 16 glyph bytes. psf2 table loses its last FFh.
    return {
        {"empty", {}, "bad magic"},
        {"not a font", {'G', 'I', 'F', '8'}, "bad magic"},
        {"psf1 header", {0x36, 0x04, 0x02}, "truncated"},
        {"psf1 glyphs", {psf1.begin(), psf1.begin() + 1000}, "truncated"},
        {"psf1 table", {psf1.begin(), psf1.end() - 3}, "table truncated"},
        {"psf2 header", {psf2.begin(), psf2.begin() + 20}, "truncated"},
        {"psf2 glyphs", {psf2.begin(), psf2.begin() + 32 + 4095}, "truncated"},
        {"psf2 table", {psf2.begin(), psf2.end() - 1}, "table truncated"},
        {"psf2 utf-8", bad_utf8, "UTF-8"},
        {"psf2 glyph count", huge, "implausible"},
    };
}

TEST(ParsePsf, RejectsDamagedFontsWithAReason) {
    for (const BadFont& bad : bad_fonts()) {
        try {
            parse_psf(bad.bytes);
            ADD_FAILURE() << bad.name << ": accepted";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos)
                << bad.name << ": " << e.what();
        }
    }
}

TEST(Cp437Font, RejectsFontsOfTheWrongShapeOrWithMissingCharacters) {
    auto missing = reversed_cp437();
    missing[0] = U'\u4E00';  // glyph 0 showed FFh, the no-break space
    // A height of 8 is the wrong shape. In the second font no glyph maps to FFh, so code page 437
    // is incomplete.
    EXPECT_THROW(cp437_font(parse_psf(make_psf2(256, 8, reversed_cp437()))), FontError);
    EXPECT_THROW(cp437_font(parse_psf(make_psf2(256, 16, missing))), FontError);
}

TEST(HungarianFont, RejectsAFontWithoutTheLetters) {
    FontTable rom{};
    // The reversed table holds only code page 437 characters, which lack Ő and Ű, so the Hungarian
    // letters cannot be found.
    EXPECT_THROW(hungarian_font(rom, parse_psf(make_psf2(256, 16, reversed_cp437()))), FontError);
}

Glyph rows_of(std::initializer_list<std::pair<int, uint8_t>> ink) {
    Glyph g{};
    for (auto [row, bits] : ink) g[row] = bits;
    return g;
}

struct PlacementCase {
    const char* name;
    Glyph in, out;
};

// Accent rows 0-1, blank row 2 and body rows 3-11 stay as they are. A one-row accent on row 1
// stays put, and a ten-row body on rows 3-12 is squeezed into rows 3-11 by dropping the row
// holding 5. A two-row accent on rows 2-3 moves up to rows 0-1, and a three-row body on rows 6-8
// moves down to end on row 11.
const PlacementCase PLACEMENTS[] = {
    {"already placed",
     rows_of({{0, 0x0C},
              {1, 0x18},
              {3, 0x10},
              {4, 0x38},
              {5, 0x6C},
              {6, 0xC6},
              {7, 0xC6},
              {8, 0xFE},
              {9, 0xC6},
              {10, 0xC6},
              {11, 0xC6}}),
     rows_of({{0, 0x0C},
              {1, 0x18},
              {3, 0x10},
              {4, 0x38},
              {5, 0x6C},
              {6, 0xC6},
              {7, 0xC6},
              {8, 0xFE},
              {9, 0xC6},
              {10, 0xC6},
              {11, 0xC6}})},
    {"full-height body squeezed, one-row accent lifted",
     rows_of({{1, 0x18}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 10}}),
     rows_of({{1, 0x18}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}})},
    {"short body set on the baseline", rows_of({{2, 0x66}, {3, 0xCC}, {6, 0xC6}, {7, 0xC6}, {8, 0x7C}}),
     rows_of({{0, 0x66}, {1, 0xCC}, {9, 0xC6}, {10, 0xC6}, {11, 0x7C}})},
};

TEST(PlaceAccentedCapital, FitsAccentAndBodyToTheirRows) {
    for (const PlacementCase& c : PLACEMENTS) EXPECT_EQ(place_accented_capital(c.in), c.out) << c.name;
}

TEST(PlaceAccentedCapital, RejectsGlyphsWithoutASeparateAccent) {
    const Glyph bad[] = {
        Glyph{},                                                // empty
        rows_of({{0, 0x18}, {1, 0x18}, {2, 0x7E}, {3, 0x7E}}),  // no gap
        rows_of({{0, 0x18}, {1, 0x18}, {2, 0x18}, {4, 0x7E}}),  // accent 3 rows
        rows_of({{0, 0x18}, {2, 0x7E}, {4, 0x7E}}),             // body in two parts
    };
    // Each shape must throw FontError rather than return a glyph.
    for (const Glyph& g : bad) EXPECT_THROW(place_accented_capital(g), FontError);
}

}  // namespace
}  // namespace zo63
