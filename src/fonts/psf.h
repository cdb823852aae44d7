#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// Linux console fonts (PSF1 and PSF2), parsed from their uncompressed bytes.

namespace zo63 {

// A console font that cannot be used: damaged, truncated or of the wrong shape.
class FontError : public std::runtime_error {
public:
    explicit FontError(const std::string& what) : std::runtime_error(what) {}
};

struct PsfFont {
    int glyph_count = 0;
    int width = 0;
    int height = 0;
    int bytes_per_row = 0;
    std::vector<uint8_t> bitmaps;                // glyph_count * height * bytes_per_row
    std::unordered_map<char32_t, int> glyph_of;  // Unicode code point -> glyph index

    // Row bytes of glyph i (height * bytes_per_row bytes).
    std::span<const uint8_t> glyph(int i) const;
    // Glyph index of a code point, or -1 when the font has none.
    int find(char32_t code_point) const;
};

// Parses a PSF1 or PSF2 font; throws FontError with the reason when the bytes
// are not a complete font.
PsfFont parse_psf(std::span<const uint8_t> bytes);

}  // namespace zo63
