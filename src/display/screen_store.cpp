/*
 * Keeps a copy of the menu screen in main memory, with slot k holding bank k, and copies it back
 * on request. store_menu_screen must run first. The restores and free_store depend on allocated(),
 * which is false when allocation fails and again after free_store.
 */
#include "display/screen_store.h"

#include <cstring>

#include "display/display_driver.h"
#include "display/geometry.h"
#include "platform/vga.h"

namespace zo63 {

ScreenStore::ScreenStore(DisplayDriver& display, bool allocation_fails)
    : display_(display), allocation_fails_(allocation_fails) {}

void ScreenStore::store_menu_screen(const std::function<void()>& draw_menu_background) {
    if (!allocation_fails_) slots_.assign(SCREEN_STORE_BYTES, 0);
    display_.screen_off();
    if (draw_menu_background) draw_menu_background();
    if (allocated()) {
        for (uint8_t k = 0; k < SCREEN_STORE_SLOTS; ++k) {
            display_.set_bank(k);
            // Bank 4 holds only the end of the screen: 307,200 - 4 x 65,536 = 45,056 bytes, so a
            // 45,100-byte tail covers all of it.
            const size_t bytes = k + 1u < SCREEN_STORE_SLOTS ? SCREEN_STORE_SLOT_BYTES : FULL_TAIL_BYTES;
            std::memcpy(slots_.data() + k * SCREEN_STORE_SLOT_BYTES, display_.vga().window(), bytes);
        }
    }
    // The screen is cleared before it is turned back on, so the menu drawn here is seen only
    // through a later restore.
    display_.clear_video_memory();
    display_.screen_on();
}

void ScreenStore::restore_menu_screen(const Palette& menu_palette) {
    display_.load_palette(menu_palette);
    copy_to_screen(FULL_TAIL_BYTES);
}

void ScreenStore::restore_menu_area() {
    copy_to_screen(AREA_TAIL_BYTES);
}

void ScreenStore::free_store() {
    std::vector<uint8_t>().swap(slots_);
}

void ScreenStore::copy_to_screen(size_t tail_bytes) {
    for (uint8_t k = 0; k < SCREEN_STORE_SLOTS; ++k) {
        display_.set_bank(k);
        // set_bank still runs for every slot, so bank 4 is left selected even when nothing is
        // copied.
        if (!allocated()) continue;  // the moves of a missing store are refused
        const size_t bytes = k + 1u < SCREEN_STORE_SLOTS ? SCREEN_STORE_SLOT_BYTES : tail_bytes;
        std::memcpy(display_.vga().window(), slots_.data() + k * SCREEN_STORE_SLOT_BYTES, bytes);
    }
}

}  // namespace zo63
