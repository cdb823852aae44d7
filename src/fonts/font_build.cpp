/*
 * Builds the 8x16 font tables from parsed console fonts. cp437_font picks, for each code page 437
 * byte, the glyph that the font's Unicode table gives for that byte's character. hungarian_font
 * copies a base table and overwrites each code listed in HUNGARIAN_SUBSTITUTIONS with a glyph from
 * a second font. place_accented_capital squeezes an accented capital into fixed accent and body
 * rows. A glyph moves as 16 row bytes between PSF bitmaps and the 4096-byte table at ch x 16, and
 * every failure ends in a FontError naming the byte or code point.
 */
#include "fonts/font_build.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace zo63 {

// Indexed by code page 437 byte; cp437_glyph_index looks each entry up in the font's Unicode
// table.
const std::array<char32_t, 256> CP437_UNICODE{
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

namespace {

std::string hex(uint32_t v, int digits = 2) {
    char buf[16];
    // The digit count comes from the argument: hex(0x8A) gives "8A", and hex(0x150, 4) gives
    // "0150".
    std::snprintf(buf, sizeof buf, "%0*X", digits, unsigned(v));
    return buf;
}

std::string code_point_name(char32_t cp) {
    return "U+" + hex(cp, 4);
}

void require_8x16(const PsfFont& font) {
    // Width 8 is needed because each table row is one byte, and height 16 because each glyph takes
    // 16 table bytes.
    if (font.width != 8 || font.height != GLYPH_HEIGHT)
        throw FontError("console font is " + std::to_string(font.width) + "x" + std::to_string(font.height) +
                        ", need 8x16");
}

Glyph to_glyph(std::span<const uint8_t> rows) {
    Glyph g{};
    // Copies exactly 16 bytes; callers pass glyphs of fonts that passed require_8x16, whose spans
    // are 16 one-byte rows.
    std::copy_n(rows.begin(), GLYPH_HEIGHT, g.begin());
    return g;
}

// Glyph index for a code page 437 byte; code 00h may also be the Linux
// console's blank U+2008, and is left empty when the font has neither.
int cp437_glyph_index(const PsfFont& font, int code) {
    // With no Unicode table the glyph is taken by position, and a position past the font's glyph
    // count gives -1.
    if (font.glyph_of.empty()) return code < font.glyph_count ? code : -1;
    int index = font.find(CP437_UNICODE[code]);
    // The blank fallback is tried only for code 00h.
    if (index < 0 && code == 0) index = font.find(U'\u2008');
    return index;
}

struct RowRange {
    // first = -1 marks an empty range, and height() is meaningful only once first is set.
    int first = -1, last = -1;
    int height() const { return last - first + 1; }
};

// The first run of rows with ink at or after `from` (first = -1 if none).
RowRange ink_run(const Glyph& g, int from) {
    RowRange r;
    // The loop stops at the first blank row after ink, so only one contiguous run is returned.
    // Example: ink in rows 0-1 and 3-12 gives {0,1} from row 0 and {3,12} from row 2.
    for (int row = from; row < GLYPH_HEIGHT; ++row) {
        if (g[row] != 0) {
            if (r.first < 0) r.first = row;
            r.last = row;
        } else if (r.first >= 0) {
            break;
        }
    }
    return r;
}

int last_ink_row(const Glyph& g) {
    for (int row = GLYPH_HEIGHT - 1; row >= 0; --row)
        if (g[row] != 0) return row;
    return -1;
}

}  // namespace

Glyph glyph_rows(const FontTable& font, uint8_t ch) {
    Glyph g{};
    // ch x 16 is at most 255 x 16 = 4080, so all 16 rows lie inside the 4096-byte table.
    std::copy_n(font.begin() + ch * GLYPH_HEIGHT, GLYPH_HEIGHT, g.begin());
    return g;
}

void set_glyph(FontTable& font, uint8_t ch, const Glyph& rows) {
    std::copy(rows.begin(), rows.end(), font.begin() + ch * GLYPH_HEIGHT);
}

FontTable cp437_font(const PsfFont& font) {
    require_8x16(font);
    FontTable table{};
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        int index = cp437_glyph_index(font, code);
        // Code 00h with no glyph stays all zero in the value-initialised table; any other missing
        // code throws.
        if (index < 0 && code == 0) continue;
        if (index < 0)
            throw FontError("console font has no glyph for code page 437 byte " + hex(code) + "h (" +
                            code_point_name(CP437_UNICODE[code]) + ")");
        set_glyph(table, uint8_t(code), to_glyph(font.glyph(index)));
    }
    return table;
}

Glyph place_accented_capital(const Glyph& glyph) {
    RowRange accent = ink_run(glyph, 0);
    RowRange body = accent.first < 0 ? RowRange{} : ink_run(glyph, accent.last + 1);
    // Refused when the glyph is blank, when it has only one ink run, or when ink follows the body,
    // which means a third run.
    if (body.first < 0 || last_ink_row(glyph) != body.last)
        throw FontError("accented capital: accent and letter body are not separate");
    // There is room for ACCENT_LAST_ROW + 1 = 2 rows, so a 3-row accent throws.
    if (accent.height() > ACCENT_LAST_ROW + 1)
        throw FontError("accented capital: accent taller than two rows");
    // out starts blank, so row 2 and rows 12-15 stay empty. A 1-row accent lands on row 1, and a
    // 2-row accent on rows 0-1.
    Glyph out{};
    // Accent bottom-aligned on row 1, directly above the gap row.
    for (int i = 0; i < accent.height(); ++i)
        out[ACCENT_LAST_ROW - accent.height() + 1 + i] = glyph[accent.first + i];
    // Body bottom-aligned on the baseline row; a taller body loses rows evenly
    // spread over its height, keeping its first and last row.
    constexpr int room = CAPITAL_BODY_LAST_ROW - CAPITAL_BODY_FIRST_ROW + 1;
    // room is 11 - 3 + 1 = 9 rows; a shorter body is copied whole.
    int rows = std::min(body.height(), room);
    for (int i = 0; i < rows; ++i) {
        // A rounded spread of 0..body.height()-1. Example: an 11-row body into 9 rows gives source
        // rows 0,1,3,4,5,6,8,9,10, dropping rows 2 and 7. When the body fits, this reduces to src
        // = i. rows == 1 avoids dividing by 0.
        int src = rows == 1 ? 0 : (i * (body.height() - 1) + (rows - 1) / 2) / (rows - 1);
        // The body's last row always lands on row 11, so a short body leaves blank rows above it.
        out[CAPITAL_BODY_LAST_ROW - rows + 1 + i] = glyph[body.first + src];
    }
    return out;
}

FontTable hungarian_font(const FontTable& rom, const PsfFont& accented) {
    require_8x16(accented);
    FontTable table = rom;
    for (const HungarianLetter& h : HUNGARIAN_SUBSTITUTIONS) {
        // A missing letter always throws, unlike code 00h in cp437_font.
        int index = accented.find(h.letter);
        if (index < 0) throw FontError("console font has no glyph for " + code_point_name(h.letter));
        Glyph g = to_glyph(accented.glyph(index));
        try {
            set_glyph(table, h.code, h.accented_capital ? place_accented_capital(g) : g);
        } catch (const FontError& e) {
            throw FontError(code_point_name(h.letter) + ": " + e.what());
        }
    }
    return table;
}

}  // namespace zo63
