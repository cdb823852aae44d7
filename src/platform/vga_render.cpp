// Turning video memory into the picture the monitor shows.
#include <algorithm>
#include <cstring>

#include "fonts/fonts.h"
#include "platform/vga.h"
#include "platform/vga_palettes.h"

namespace zo63 {

namespace {

// Text mode is a fixed grid of 80x25 cells of 8x16 pixels, which gives the 640x400 frame.
constexpr int TEXT_COLUMNS = 80, TEXT_ROWS = 25, CELL_WIDTH = 8, CELL_HEIGHT = 16;
// Blink: foreground shown 16 frames, hidden 16; cursor shown 8, hidden 8.
constexpr uint64_t BLINK_PERIOD = 32, CURSOR_PERIOD = 16;
constexpr int CURSOR_FIRST_LINE = 14;

void size_frame(Frame& out, int width, int height) {
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
}

}  // namespace

void Vga::render(Frame& out, uint64_t frame_number) const {
    render(out, frame_number, dac_rgb());
}

void Vga::render(Frame& out, uint64_t frame_number, const std::array<uint32_t, 256>& rgb) const {
    switch (mode_) {
        case VideoMode::text:
            size_frame(out, 640, 400);
            break;
        case VideoMode::vga256:
            size_frame(out, 320, 200);
            break;
        default:
            size_frame(out, 640, 480);
            break;
    }
    // With refresh off the frame still takes the mode's size but is all zeros, which is black.
    if (!refresh_on_) {
        std::fill(out.pixels.begin(), out.pixels.end(), 0);
        return;
    }
    switch (mode_) {
        case VideoMode::text:
            render_text(out, frame_number, rgb);
            break;
        case VideoMode::planar16:
            render_planar(out, rgb);
            break;
        case VideoMode::vga256:
            render_linear(out, 320, 200, rgb);
            break;
        case VideoMode::svga256:
            render_linear(out, 640, 480, rgb);
            break;
    }
}

void Vga::render_linear(Frame& out, int width, int height, const std::array<uint32_t, 256>& rgb) const {
    const size_t count = static_cast<size_t>(width) * height;
    // Each memory byte is a DAC index, used directly.
    for (size_t i = 0; i < count; ++i) out.pixels[i] = rgb[memory_[i]];
}

void Vga::render_planar(Frame& out, const std::array<uint32_t, 256>& rgb) const {
    std::array<uint32_t, 16> colour{};
    // Pixel values pass through the default attribute registers before the DAC, so colour 6 shows
    // DAC entry 0x14.
    for (int c = 0; c < 16; ++c) colour[c] = rgb[ATTRIBUTE_MAP[c]];
    uint32_t* dst = out.pixels.data();
    for (size_t offset = 0; offset < 80 * 480; ++offset) {
        uint8_t p0 = planes_[0][offset], p1 = planes_[1][offset], p2 = planes_[2][offset],
                p3 = planes_[3][offset];
        for (int bit = 7; bit >= 0; --bit) {
            // Plane k gives bit k of the colour, and bit 7 of each byte is the leftmost of its 8
            // pixels. A pixel set in planes 0 and 2 is colour 5.
            int c =
                ((p0 >> bit) & 1) | ((p1 >> bit) & 1) << 1 | ((p2 >> bit) & 1) << 2 | ((p3 >> bit) & 1) << 3;
            *dst++ = colour[c];
        }
    }
}

void Vga::render_text(Frame& out, uint64_t frame_number, const std::array<uint32_t, 256>& rgb) const {
    const FontTable& font = rom_font_8x16();
    // The blink attribute hides the foreground when frame_number % 32 is 16 or more.
    const bool blink_hidden = frame_number % BLINK_PERIOD >= BLINK_PERIOD / 2;
    // The cursor is drawn in the first 8 of every 16 frames, and only while its position lies
    // inside the 80x25 grid.
    const bool cursor_shown = frame_number % CURSOR_PERIOD < CURSOR_PERIOD / 2 && cursor_row_ < TEXT_ROWS &&
                              cursor_column_ < TEXT_COLUMNS;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const uint8_t* cell = &text_[static_cast<size_t>(row * TEXT_COLUMNS + column) * 2];
            uint8_t attribute = cell[1];
            // The low nibble selects the foreground and bits 4 to 6 the background. Bit 7 is
            // blink, which paints the foreground in the background colour during the hidden half.
            uint32_t fg = rgb[ATTRIBUTE_MAP[attribute & 0x0F]];
            uint32_t bg = rgb[ATTRIBUTE_MAP[(attribute >> 4) & 0x07]];
            if ((attribute & 0x80) && blink_hidden) fg = bg;
            bool cursor_here = cursor_shown && row == cursor_row_ && column == cursor_column_;
            const uint8_t* glyph = &font[static_cast<size_t>(cell[0]) * CELL_HEIGHT];
            for (int y = 0; y < CELL_HEIGHT; ++y) {
                uint8_t bits = glyph[y];
                // The cursor lines are fully lit in the cell's foreground colour.
                if (cursor_here && y >= CURSOR_FIRST_LINE) bits = 0xFF;
                uint32_t* dst =
                    &out.pixels[static_cast<size_t>(row * CELL_HEIGHT + y) * 640 + column * CELL_WIDTH];
                for (int x = 0; x < CELL_WIDTH; ++x) dst[x] = (bits & (0x80 >> x)) ? fg : bg;
            }
        }
    }
}

namespace {

// Equality of two byte ranges, eight bytes at a time in blocks of 64: the
// browser build's memcmp goes byte by byte, and every visible byte is compared
// at each frame.
bool same_bytes(const uint8_t* a, const uint8_t* b, size_t n) {
    // Each 64-byte block is compared as eight 64-bit words whose differences are OR-ed, so there
    // is one branch per block. The memcpy loads need no alignment, and the tail of under 64 bytes
    // goes to memcmp.
    constexpr size_t BLOCK = 64, WORD = sizeof(uint64_t);
    size_t i = 0;
    for (; i + BLOCK <= n; i += BLOCK) {
        uint64_t diff = 0;
        for (size_t k = 0; k < BLOCK; k += WORD) {
            uint64_t x, y;
            std::memcpy(&x, a + i + k, WORD);
            std::memcpy(&y, b + i + k, WORD);
            diff |= x ^ y;
        }
        if (diff) return false;
    }
    return std::memcmp(a + i, b + i, n - i) == 0;
}

}  // namespace

// Hands the pieces of the visible state, in order, to sink(pointer, size).
template <typename Sink>
void Vga::visit_visible_state(uint64_t frame_number, Sink&& sink) const {
    // The mode and refresh flag come first. With refresh off nothing else changes the picture, so
    // nothing else is emitted.
    const uint8_t head[2] = {static_cast<uint8_t>(mode_), static_cast<uint8_t>(refresh_on_)};
    sink(head, 2);
    if (!refresh_on_) return;
    switch (mode_) {
        case VideoMode::text: {
            // In text mode the blink phase, the cursor phase and the cursor position, clamped to
            // fit a byte, are part of the state, because the picture depends on them.
            const uint8_t text_head[4] = {
                static_cast<uint8_t>(frame_number % BLINK_PERIOD >= BLINK_PERIOD / 2),
                static_cast<uint8_t>(frame_number % CURSOR_PERIOD < CURSOR_PERIOD / 2),
                static_cast<uint8_t>(std::min(cursor_row_, 255)),
                static_cast<uint8_t>(std::min(cursor_column_, 255))};
            sink(text_head, 4);
            sink(text_.data(), TEXT_PAGE_SIZE);
            break;
        }
        case VideoMode::planar16:
            for (const auto& p : planes_) sink(p.data(), 80 * 480);
            break;
        case VideoMode::vga256:
            sink(memory_.data(), 320 * 200);
            break;
        case VideoMode::svga256:
            sink(memory_.data(), 640 * 480);
            break;
    }
}

void Vga::visible_state(std::vector<uint8_t>& out, uint64_t frame_number) const {
    out.clear();
    visit_visible_state(frame_number,
                        [&out](const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); });
}

bool Vga::visible_state_is(const std::vector<uint8_t>& state, uint64_t frame_number) const {
    size_t at = 0;
    bool same = true;
    visit_visible_state(frame_number, [&](const uint8_t* p, size_t n) {
        // After the first mismatch, short-circuiting skips the remaining comparisons while at
        // keeps counting. The at + n check stops a shorter stored state from being read past its
        // end.
        same = same && at + n <= state.size() && same_bytes(state.data() + at, p, n);
        at += n;
    });
    // A stored state longer than the current one counts as different too.
    return same && at == state.size();
}

}  // namespace zo63
