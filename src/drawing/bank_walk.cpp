/*
 * Implements the out-of-line parts of the bank walk: the bank step, BankWalk's bank selection, and
 * clipping a block to the screen. After every set_bank call the window pointer is fetched again
 * from the VGA layer, because pixel() writes through window_.
 */
#include "drawing/bank_walk.h"

#include <algorithm>

#include "platform/vga.h"

namespace zo63 {

void next_bank(DisplayDriver& display, ScreenCursor& cursor) {
    // The bank is 8 bits, so a step past 255 wraps to 0.
    ++cursor.bank;
    display.set_bank(cursor.bank);
}

BankWalk::BankWalk(DisplayDriver& display, ScreenCursor start) : display_(display), cursor_(start) {
    reselect();
}

void BankWalk::reselect() {
    display_.set_bank(cursor_.bank);
    window_ = display_.vga().window();
}

void BankWalk::bank_step() {
    next_bank(display_, cursor_);
    window_ = display_.vga().window();
}

VisibleBlock visible_block(int x, int y, int width, int height) {
    // A start off the screen, including any negative coordinate, gives an empty 0x0 block.
    if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return {};
    // Example: x = 630 with width 20 clamps to 10; a negative width clamps to 0, which makes the
    // block empty.
    const int w = std::clamp(width, 0, SCREEN_WIDTH - x);
    const int h = std::clamp(height, 0, SCREEN_HEIGHT - y);
    return {static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
}

}  // namespace zo63
