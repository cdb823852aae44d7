#pragma once

#include <array>
#include <cstdint>

#include "fonts/fonts.h"
#include "fonts/psf.h"

// Building the two 8x16 tables from console fonts (run by the font generator
// at build time; kept in the library so the rules can be tested).

namespace zo63 {

constexpr int GLYPH_HEIGHT = 16;
constexpr int GLYPH_COUNT = 256;
using Glyph = std::array<uint8_t, GLYPH_HEIGHT>;

// The 16 row bytes of glyph ch.
Glyph glyph_rows(const FontTable& font, uint8_t ch);
void set_glyph(FontTable& font, uint8_t ch, const Glyph& rows);

// Unicode code point shown by each code page 437 byte (the graphic symbols for
// 01h-1Fh and 7Fh).
extern const std::array<char32_t, 256> CP437_UNICODE;

// A Hungarian letter that replaces a code page 437 glyph in the reader's font.
struct HungarianLetter {
    uint8_t code;
    char32_t letter;
    bool accented_capital;  // body squeezed below an accent in rows 0-1
};

constexpr std::array<HungarianLetter, 13> HUNGARIAN_SUBSTITUTIONS{{
    {0x8A, U'\u0150', true},
    {0x8B, U'\u0151', false},
    {0x8F, U'\u00C1', true},
    {0x93, U'\u0151', false},
    {0x96, U'\u0171', false},
    {0x99, U'\u0150', true},
    {0xA7, U'\u0150', true},
    {0xB5, U'\u00C1', true},
    {0xD6, U'\u00CD', true},
    {0xE0, U'\u00D3', true},
    {0xE9, U'\u00DA', true},
    {0xEB, U'\u0170', true},
    {0xFB, U'\u0171', false},
}};

// Rows of an accented capital: accent in rows 0-1, letter body in rows 3-11.
constexpr int ACCENT_LAST_ROW = 1;
constexpr int CAPITAL_BODY_FIRST_ROW = 3;
constexpr int CAPITAL_BODY_LAST_ROW = 11;

// The 256 glyphs of an 8x16 console font in code page 437 order, looked up by
// its Unicode table (by position when it has none). Throws FontError when the
// font is not 8x16 or lacks a code page 437 character.
FontTable cp437_font(const PsfFont& font);

// Moves an accented capital's accent into rows 0-1 and fits its body into
// rows 3-11 (dropping rows evenly when it is taller). Throws FontError when
// accent and body are not separated by a blank row.
Glyph place_accented_capital(const Glyph& glyph);

// The reader's font: `rom` with the Hungarian letters taken from `accented`.
FontTable hungarian_font(const FontTable& rom, const PsfFont& accented);

}  // namespace zo63
