#include "packer/codepage.h"

#include <array>
#include <cstdio>
#include <unordered_map>

namespace zo63 {

namespace {

// Code page 437 as Unicode, the symbols of the low codes included.
constexpr std::array<char32_t, 256> CP437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The Hungarian letters of the reader's font and the byte each is written as.
struct Substitution {
    uint8_t byte;
    char32_t ch;
    bool preferred;  // the place the packer writes the letter to
};
constexpr Substitution HUNGARIAN[] = {
    {0x8A, U'Ő', false}, {0x8B, U'ő', false}, {0x8F, U'Á', true},  {0x93, U'ő', true},
    {0x96, U'ű', true},  {0x99, U'Ő', false}, {0xA7, U'Ő', true},  {0xB5, U'Á', false},
    {0xD6, U'Í', true},  {0xE0, U'Ó', true},  {0xE9, U'Ú', true},  {0xEB, U'Ű', true},
    {0xFB, U'ű', false},
};

constexpr bool is_control_byte(uint8_t b) {
    return b == 0x00 || b == 0x0A || b == 0x0D || b == 0x1A || b == 0xAB || b == 0xAC || b == 0xAD || b == 0xFD;
}

// The font's character at every byte, nullopt where running text cannot use it.
std::array<std::optional<char32_t>, 256> build_glyph_table() {
    std::array<std::optional<char32_t>, 256> table{};
    for (int b = 0; b < 256; ++b)
        if (!is_control_byte(static_cast<uint8_t>(b))) table[b] = CP437[b];
    for (const auto& s : HUNGARIAN) {
        if (s.preferred)
            table[s.byte] = s.ch;
        else
            table[s.byte].reset();
    }
    return table;
}

const std::array<std::optional<char32_t>, 256>& glyph_table() {
    static const auto table = build_glyph_table();
    return table;
}

const std::unordered_map<char32_t, uint8_t>& byte_table() {
    static const auto table = [] {
        std::unordered_map<char32_t, uint8_t> map;
        const auto& glyphs = glyph_table();
        for (int b = 0; b < 256; ++b)
            if (glyphs[b]) map.emplace(*glyphs[b], static_cast<uint8_t>(b));
        return map;
    }();
    return table;
}

}  // namespace

std::optional<char32_t> char_of_byte(uint8_t byte) { return glyph_table()[byte]; }

std::optional<uint8_t> byte_of_char(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<uint8_t>(ch);
    const auto& table = byte_table();
    const auto it = table.find(ch);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

bool next_utf8(std::string_view text, size_t& pos, char32_t& ch) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    if (pos >= text.size()) return false;
    const uint8_t lead = byte(pos);
    size_t extra = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        ch = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, ch = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, ch = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, ch = lead & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (pos + extra >= text.size()) return false;
    for (size_t i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return false;
        ch = (ch << 6) | (byte(pos + i) & 0x3F);
    }
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    pos += extra + 1;
    return true;
}

void append_utf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::string describe_char(char32_t ch) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return code;
    std::string out = "'";
    append_utf8(out, ch);
    return out + "' (" + code + ")";
}

}  // namespace zo63
