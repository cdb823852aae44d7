/*
 * Paints a one-line notice onto a presented frame. The bottom CELL_HEIGHT + 2*MARGIN rows become a
 * dark band, and the text, cut to the columns that fit, is drawn glyph by glyph from the 8x16 ROM
 * font.
 */
#include "platform/notice_band.h"

#include <algorithm>
#include <string>

#include "fonts/fonts.h"

namespace zo63 {

namespace {

constexpr int CELL_WIDTH = 8, CELL_HEIGHT = 16, MARGIN = 3;
constexpr uint32_t BAND_COLOUR = 0x181818, TEXT_COLOUR = 0xD8D8D8;

// The text as it fits in `columns` cells; bytes outside printable ASCII
// (a host path in UTF-8) show as '?', since the ROM font is code page 437.
std::string fitted(std::string_view text, size_t columns) {
    std::string shown;
    for (char c : text) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (shown.size() <= columns) return shown;
    if (columns <= 3) return shown.substr(shown.size() - columns);
    // Keeps the end of the text: with 10 columns, a 20-character text shows "..." followed by its
    // last 7 characters.
    return "..." + shown.substr(shown.size() - (columns - 3));
}

void draw_glyph(Frame& frame, uint8_t ch, int left, int top) {
    const uint8_t* rows = &rom_font_8x16()[static_cast<size_t>(ch) * CELL_HEIGHT];
    for (int r = 0; r < CELL_HEIGHT; ++r) {
        uint32_t* row = &frame.pixels[static_cast<size_t>(top + r) * frame.width + left];
        for (int c = 0; c < CELL_WIDTH; ++c) {
            // Bit 7 of a font row is the leftmost pixel; only set bits are painted, so the band
            // shows through the rest.
            if (rows[r] & (0x80 >> c)) row[c] = TEXT_COLOUR;
        }
    }
}

}  // namespace

void draw_notice_band(Frame& frame, std::string_view text) {
    const int band_height = CELL_HEIGHT + 2 * MARGIN;
    // An empty text, or a frame too small for the band or for one cell plus margins, leaves the
    // frame untouched.
    if (text.empty() || frame.width < 2 * MARGIN + CELL_WIDTH || frame.height < band_height) return;
    const int top = frame.height - band_height;
    std::fill(frame.pixels.begin() + static_cast<std::ptrdiff_t>(top) * frame.width, frame.pixels.end(),
              BAND_COLOUR);
    // Example: a 640-pixel-wide frame gives (640 - 6) / 8 = 79 columns.
    const size_t columns = static_cast<size_t>((frame.width - 2 * MARGIN) / CELL_WIDTH);
    const std::string shown = fitted(text, columns);
    for (size_t i = 0; i < shown.size(); ++i)
        draw_glyph(frame, static_cast<uint8_t>(shown[i]), MARGIN + static_cast<int>(i) * CELL_WIDTH,
                   top + MARGIN);
}

}  // namespace zo63
