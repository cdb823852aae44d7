#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "display/palette.h"

namespace zo63 {

class DisplayDriver;

inline constexpr size_t SCREEN_STORE_KB = 320;
inline constexpr size_t SCREEN_STORE_BYTES = SCREEN_STORE_KB * 1024;  // 327,680
inline constexpr size_t SCREEN_STORE_SLOTS = 5;                       // slot k holds bank k
inline constexpr size_t SCREEN_STORE_SLOT_BYTES = 65536;
inline constexpr size_t FULL_TAIL_BYTES = 45100;  // bytes of bank 4 stored and fully restored
inline constexpr size_t AREA_TAIL_BYTES = 4000;   // bytes of bank 4 the area restore copies

// The copy of the finished menu screen, filled once at start-up and copied
// back whenever the background must be repainted. When the store could not be
// had, the restores copy nothing and the screen keeps what it shows.
class ScreenStore {
public:
    // `allocation_fails` stands for a machine without 320 KB of free memory
    // for the store.
    explicit ScreenStore(DisplayDriver& display, bool allocation_fails = false);

    // Whether the store can be had at all (the start-up's message path).
    bool available() const { return !allocation_fails_; }
    // Whether the store holds memory now (between the store and free_store).
    bool allocated() const { return !slots_.empty(); }

    // Allocates the store, draws the menu background with the display off,
    // copies banks 0-3 and 45,100 bytes of bank 4, clears video memory and
    // turns the display on.
    void store_menu_screen(const std::function<void()>& draw_menu_background);
    // Loads the menu palette, then copies the whole screen back.
    void restore_menu_screen(const Palette& menu_palette);
    // Copies rows 0-414 and row 415 up to x = 543 back; the DAC is untouched.
    void restore_menu_area();
    // Gives the memory back (shut-down); later restores copy nothing.
    void free_store();

private:
    void copy_to_screen(size_t tail_bytes);

    DisplayDriver& display_;
    bool allocation_fails_;
    std::vector<uint8_t> slots_;
};

}  // namespace zo63
