#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "display/display_driver.h"
#include "display/geometry.h"
#include "platform/machine.h"
#include "platform/virtual_frontend.h"

namespace zo63::display_test {

// A machine in the 640x480x256 mode of card 0, whose bank b window shows
// linear video memory from b x 65,536: pixel (x, y) is memory()[y * 640 + x].
struct DisplayFixture {
    DisplayFixture() {
        display.select_card(0);
        display.set_video_mode();
    }

    uint8_t* memory() { return machine.vga.memory(); }
    uint8_t& pixel(int x, int y) { return memory()[linear_address(x, y)]; }
    std::vector<uint8_t> snapshot(size_t bytes = 6 * BANK_SIZE) {
        return std::vector<uint8_t>(memory(), memory() + bytes);
    }
    // Fills video memory with a pattern that differs from pixel to pixel.
    void fill_pattern(size_t bytes = 6 * BANK_SIZE) {
        for (size_t i = 0; i < bytes; ++i) memory()[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
    }
    void fill(uint8_t value, size_t bytes = 6 * BANK_SIZE) { std::memset(memory(), value, bytes); }

    VirtualFrontend frontend;
    Machine machine{frontend};
    DisplayDriver display{machine};
};

}  // namespace zo63::display_test
