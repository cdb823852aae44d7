#pragma once

#include <cstdint>

#include "display/display_driver.h"
#include "display/geometry.h"

// The bank walk every drawing routine follows: a 16-bit window offset and an
// 8-bit bank number, the bank step taken right after the pixel whose offset
// wraps, and the row stride added with a carry test at every row end.

namespace zo63 {

struct ScreenCursor {
    uint8_t bank = 0;
    uint16_t offset = 0;

    friend bool operator==(const ScreenCursor&, const ScreenCursor&) = default;
};

// The cursor of pixel (x, y) of the 640x480 screen.
inline ScreenCursor screen_cursor(int x, int y) {
    const uint32_t a = linear_address(x, y);
    return {static_cast<uint8_t>(a >> 16), static_cast<uint16_t>(a & 0xFFFF)};
}

// The bank step: the cursor's bank goes up by one and is selected.
void next_bank(DisplayDriver& display, ScreenCursor& cursor);

// A drawing position in progress: the cursor plus the window it writes through.
class BankWalk {
public:
    // Selects the bank of `start`.
    BankWalk(DisplayDriver& display, ScreenCursor start);

    // The screen byte at the cursor.
    uint8_t& pixel() { return window_[cursor_.offset]; }
    // One pixel on; the bank step when the offset wraps to 0.
    void step() {
        if (++cursor_.offset == 0) bank_step();
    }
    // At the end of a row `width` pixels wide: add 640 - width to the offset;
    // a carry out of 16 bits takes the bank step. Widths up to 640.
    void end_row(uint16_t width) {
        const uint32_t sum = uint32_t{cursor_.offset} + (SCREEN_WIDTH - width);
        cursor_.offset = static_cast<uint16_t>(sum);
        if (sum > 0xFFFF) bank_step();
    }
    // Selects the cursor's bank again (after someone else moved the window).
    void reselect();

    const ScreenCursor& cursor() const { return cursor_; }
    uint8_t* window() { return window_; }

private:
    void bank_step();

    DisplayDriver& display_;
    ScreenCursor cursor_;
    uint8_t* window_;
};

// The part of a width x height block at (x, y) that lies on the 640x480
// screen: the walk draws only these pixels, so a block reaching past the
// right or bottom edge is clipped instead of wrapping into other rows.
struct VisibleBlock {
    uint16_t width = 0;
    uint16_t height = 0;
    bool empty() const { return width == 0 || height == 0; }
};
VisibleBlock visible_block(int x, int y, int width, int height);

// Walks the visible part of a block row by row, calling fn(pixel) with each
// screen byte in order (left to right, top to bottom).
template <class Fn>
void walk_block(DisplayDriver& display, int x, int y, VisibleBlock block, Fn&& fn) {
    if (block.empty()) return;
    BankWalk walk(display, screen_cursor(x, y));
    for (uint16_t row = 0; row < block.height; ++row) {
        for (uint16_t col = 0; col < block.width; ++col) {
            fn(walk.pixel());
            walk.step();
        }
        walk.end_row(block.width);
    }
}

}  // namespace zo63
