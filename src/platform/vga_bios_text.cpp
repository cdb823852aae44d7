// The video BIOS text services: write string (AX=1301h) and teletype (AH=0Eh),
// drawn with the machine's ROM font in the graphics modes.
#include <algorithm>
#include <cstring>

#include "fonts/fonts.h"
#include "platform/vga.h"

namespace zo63 {

namespace {

// Glyph cell size in pixels: the 8x16 ROM font stores one byte per glyph row, so each character
// takes 16 consecutive bytes.
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;
// In the planar mode each of the four planes holds one bit per pixel, so a 640-pixel row takes 80
// bytes, over 480 rows.
constexpr int PLANAR_BYTES_PER_ROW = 80;
constexpr int PLANAR_ROWS = 480;

constexpr uint8_t BEL = 0x07, BS = 0x08, LF = 0x0A, CR = 0x0D;

}  // namespace

// The 320-pixel vga256 mode fits 320 / 8 = 40 cells; the text and 640-wide modes fit 80.
int Vga::text_columns() const {
    return mode_ == VideoMode::vga256 ? 40 : 80;
}

int Vga::text_rows() const {
    switch (mode_) {
        case VideoMode::text:
            return 25;
        case VideoMode::vga256:
            // Integer division gives 200 / 16 = 12 rows, leaving the last 8 pixel lines outside
            // the grid; 640x480 gives 480 / 16 = 30.
            return 200 / CELL_HEIGHT;
        default:
            return 480 / CELL_HEIGHT;
    }
}

// The cursor is placed once and then advanced by put_char. Passing true makes each text-mode cell
// take the given colour, while teletype passes false so the cell keeps its existing attribute.
void Vga::bios_write_string(const uint8_t* text, size_t length, int row, int column, uint8_t colour) {
    set_cursor(row, column);
    for (size_t i = 0; i < length; ++i) put_char(text[i], colour, true);
}

void Vga::bios_teletype(uint8_t ch, uint8_t colour) {
    put_char(ch, colour, false);
}

void Vga::put_char(uint8_t ch, uint8_t colour, bool set_attribute) {
    switch (ch) {
        case BEL:
            return;
        case BS:
            // Backspace stops at column 0 and does not move up to the previous row.
            cursor_column_ = std::max(0, cursor_column_ - 1);
            return;
        // LF keeps the column and CR only resets it, so a CR LF pair is needed to start the next
        // line at column 0.
        case LF:
            advance_line();
            return;
        case CR:
            cursor_column_ = 0;
            return;
        default:
            break;
    }
    // A cursor left outside the grid (hidden, or past the last column) is
    // brought back in before drawing, so no write leaves the screen.
    if (cursor_column_ >= text_columns()) {
        cursor_column_ = 0;
        advance_line();
    }
    // This is a loop because the row can lie several rows below the grid, not just one; each
    // scroll_up moves the picture up one cell row.
    while (cursor_row_ >= text_rows()) {
        scroll_up();
        --cursor_row_;
    }
    if (mode_ == VideoMode::text) {
        // A text cell is two bytes, the character and then the attribute, with 80 cells per row.
        // For row 2, column 5 the offset is (2*80+5)*2 = 330.
        uint8_t* cell = &text_[static_cast<size_t>(cursor_row_ * 80 + cursor_column_) * 2];
        cell[0] = ch;
        if (set_attribute) cell[1] = colour;
    } else {
        draw_glyph(ch, cursor_row_, cursor_column_, colour);
    }
    // Wrapping right after the draw means that a printable character never leaves the cursor past
    // the last column.
    if (++cursor_column_ >= text_columns()) {
        cursor_column_ = 0;
        advance_line();
    }
}

// On the bottom row the picture scrolls and the cursor stays on the last row instead of moving off
// the grid.
void Vga::advance_line() {
    if (cursor_row_ + 1 < text_rows()) {
        ++cursor_row_;
        return;
    }
    scroll_up();
    cursor_row_ = text_rows() - 1;
}

void Vga::draw_glyph(uint8_t ch, int row, int column, uint8_t colour) {
    const uint8_t* glyph = &rom_font_8x16()[static_cast<size_t>(ch) * CELL_HEIGHT];
    // Bit 7 of colour selects XOR drawing and the low 7 bits are the ink. For example, 0x8F XORs
    // colour 0x0F into the set pixels.
    bool exclusive_or = colour & 0x80;
    uint8_t ink = colour & 0x7F;
    for (int y = 0; y < CELL_HEIGHT; ++y) {
        for (int x = 0; x < CELL_WIDTH; ++x) {
            // The leftmost pixel of a glyph row is bit 7 of its byte.
            bool on = glyph[y] & (0x80 >> x);
            // In XOR mode the cell's background is left as it is.
            if (exclusive_or && !on) continue;
            // In normal mode the unset pixels are written with colour 0, so drawing a character
            // also clears its cell's background.
            put_pixel(column * CELL_WIDTH + x, row * CELL_HEIGHT + y, on ? ink : 0, exclusive_or);
        }
    }
}

void Vga::put_pixel(int x, int y, uint8_t colour, bool exclusive_or) {
    if (mode_ == VideoMode::planar16) {
        // For x=10, y=2 the offset is 2*80 + 10/8 = 161 and the bit is 0x80 >> 2 = 0x20.
        size_t offset = static_cast<size_t>(y) * PLANAR_BYTES_PER_ROW + x / 8;
        uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
        for (int k = 0; k < 4; ++k) {
            uint8_t& b = planes_[k][offset];
            // Bit k of the colour goes to plane k. XOR toggles only the planes whose bit is set,
            // and normal mode sets or clears the bit in every plane.
            bool set = colour & (1 << k);
            if (exclusive_or) {
                if (set) b ^= bit;
            } else {
                b = set ? (b | bit) : (b & ~bit);
            }
        }
        return;
    }
    // The linear modes use one byte per pixel, so the stride is the width in pixels.
    int stride = mode_ == VideoMode::vga256 ? 320 : 640;
    uint8_t& p = memory_[static_cast<size_t>(y) * stride + x];
    p = exclusive_or ? (p ^ colour) : colour;
}

void Vga::scroll_up() {
    switch (mode_) {
        case VideoMode::text: {
            // One text row is 80 two-byte cells, or 160 bytes. The freed bottom row is filled with
            // spaces in attribute 0x07.
            size_t row_bytes = 160;
            std::memmove(text_.data(), text_.data() + row_bytes, TEXT_PAGE_SIZE - row_bytes);
            for (size_t i = TEXT_PAGE_SIZE - row_bytes; i < TEXT_PAGE_SIZE; i += 2) {
                text_[i] = 0x20;
                text_[i + 1] = 0x07;
            }
            break;
        }
        case VideoMode::planar16: {
            // One cell row is 16 pixel lines of 80 bytes, or 1280 bytes per plane; the freed band
            // at the bottom is cleared to colour 0.
            size_t band = PLANAR_BYTES_PER_ROW * CELL_HEIGHT;
            size_t screen = PLANAR_BYTES_PER_ROW * PLANAR_ROWS;
            for (auto& p : planes_) {
                std::memmove(p.data(), p.data() + band, screen - band);
                std::fill(p.begin() + static_cast<long>(screen - band), p.begin() + static_cast<long>(screen),
                          0);
            }
            break;
        }
        default: {
            int stride = mode_ == VideoMode::vga256 ? 320 : 640;
            size_t band = static_cast<size_t>(stride) * CELL_HEIGHT;
            // Only the lines the text grid covers take part in the scroll: in vga256 that is 12 *
            // 16 = 192 of 200 lines, so the bottom 8 lines are never moved or cleared.
            size_t screen = static_cast<size_t>(stride) * text_rows() * CELL_HEIGHT;
            std::memmove(memory_.data(), memory_.data() + band, screen - band);
            std::fill(memory_.begin() + static_cast<long>(screen - band),
                      memory_.begin() + static_cast<long>(screen), 0);
            break;
        }
    }
}

}  // namespace zo63
