/*
 * Maps between the bytes of the reader's font and Unicode characters, and converts between UTF-8
 * and code points. Two tables are built once, on first use: glyph_table gives each byte its
 * character, and byte_table is the reverse of it. Because of this, char_of_byte and byte_of_char
 * agree for every byte that has a character. describe_char formats a character for messages, using
 * append_utf8.
 */
#include "packer/codepage.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "fonts/font_build.h"

namespace zo63 {

namespace {

// The Hungarian letters of the reader's font and the byte each is written as.
struct Substitution {
    uint8_t byte;
    char32_t ch;
    // Each letter in HUNGARIAN has exactly one preferred entry; its other entries are places the
    // font also draws it, but the packer never writes to them.
    bool preferred;  // the place the packer writes the letter to
};
constexpr Substitution HUNGARIAN[] = {
    {0x8A, U'Ő', false}, {0x8B, U'ő', false}, {0x8F, U'Á', true},  {0x93, U'ő', true}, {0x96, U'ű', true},
    {0x99, U'Ő', false}, {0xA7, U'Ő', true},  {0xB5, U'Á', false}, {0xD6, U'Í', true}, {0xE0, U'Ó', true},
    {0xE9, U'Ú', true},  {0xEB, U'Ű', true},  {0xFB, U'ű', false},
};

constexpr bool is_control_byte(uint8_t b) {
    return b == 0x00 || b == 0x0A || b == 0x0D || b == 0x1A || b == 0xAB || b == 0xAC || b == 0xAD ||
           b == 0xFD;
}

// The font's character at every byte, nullopt where running text cannot use it.
std::array<std::optional<char32_t>, 256> build_glyph_table() {
    std::array<std::optional<char32_t>, 256> table{};
    for (int b = 0; b < 256; ++b)
        if (!is_control_byte(static_cast<uint8_t>(b))) table[b] = CP437_UNICODE[b];
    // A preferred place replaces the code page 437 character at that byte. A non-preferred place
    // is cleared, so each Hungarian letter sits at one byte only and the reverse table has a
    // single byte to return for it.
    for (const auto& s : HUNGARIAN) {
        if (s.preferred)
            table[s.byte] = s.ch;
        else
            table[s.byte].reset();
    }
    return table;
}

const std::array<std::optional<char32_t>, 256>& glyph_table() {
    // A function-local static is built once and is thread-safe, so both tables are created lazily
    // on first use.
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

std::optional<char32_t> char_of_byte(uint8_t byte) {
    return glyph_table()[byte];
}

std::optional<uint8_t> byte_of_char(char32_t ch) {
    // Printable ASCII goes straight to its own byte without the map lookup.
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
    // The lead byte sets the count of continuation bytes and the smallest code point that length
    // may encode. Lead bytes 80h–BFh and F8h–FFh are rejected.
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
    // The last continuation byte, at pos + extra, must lie inside text; otherwise the sequence is
    // cut off.
    if (pos + extra >= text.size()) return false;
    for (size_t i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return false;
        ch = (ch << 6) | (byte(pos + i) & 0x3F);
    }
    // Rejects overlong forms, values above 10FFFFh, and surrogates, and pos is left untouched on
    // every failure. Example: C3 A9 gives (03h << 6) | 29h = E9h, which is at least 80h, so it is
    // accepted and pos moves by 2. C0 80 gives 0, which is below 80h, so it is rejected.
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    pos += extra + 1;
    return true;
}

// Does no range check; ch is expected to be a valid scalar value, such as one from next_utf8 or
// char_of_byte.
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
    // C0 controls, DEL and C1 controls would print as nothing or as noise, so only their code is
    // given.
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return code;
    std::string out = "'";
    append_utf8(out, ch);
    return out + "' (" + code + ")";
}

}  // namespace zo63
