/*
 * Drives the chosen SVGA card through the machine's Vga. select_card copies a card table row into
 * card_index and the three mode words, and set_video_mode and set_bank consult these on every
 * call. The other methods forward text, DAC, refresh and retrace requests to the Vga or Machine.
 * fade_out dims the palette it reads back from the DAC, using palette_buffer.
 */
#include "display/display_driver.h"

#include <cstring>

#include "display/card_table.h"
#include "display/geometry.h"
#include "platform/machine.h"

namespace zo63 {

DisplayDriver::DisplayDriver(Machine& machine) : machine_(machine) {}

Vga& DisplayDriver::vga() {
    return machine_.vga;
}
const Vga& DisplayDriver::vga() const {
    return machine_.vga;
}

void DisplayDriver::select_card(uint8_t index) {
    // An out-of-range index changes nothing, so the previous card and its mode words stay in
    // effect.
    if (index >= CARD_COUNT) return;
    card_index = index;
    mode_640x480 = VIDEO_CARDS[index].mode_640x480;
    mode_640x400 = VIDEO_CARDS[index].mode_640x400;
    mode_800x600 = VIDEO_CARDS[index].mode_800x600;
}

void DisplayDriver::set_video_mode(ModeType type) {
    if (card_index == EVEREX_CARD) {
        // Everex: AX=0070h, the requested type is not consulted.
        vga().everex_set_mode(mode_800x600 == 1 ? EVEREX_MODE_1 : EVEREX_MODE_0);
        return;
    }
    uint16_t ax = mode_640x480;
    uint16_t bx = VESA_MODE_640x480;
    if (type == ModeType::mode_640x400) {
        ax = mode_640x400;
        bx = VESA_MODE_640x400;
    } else if (type == ModeType::mode_800x600) {
        ax = mode_800x600;
        bx = VESA_MODE_800x600;
    }
    // For example, the VESA row holds 4F02h in every word, so a 640x400 request calls VESA mode
    // 100h. A word such as 5Fh has a zero high byte and goes to the plain BIOS mode call instead.
    if (ax == VESA_MODE_WORD) {
        vga().vesa_set_mode(bx);
    } else if ((ax >> 8) == 0) {
        vga().bios_set_mode(static_cast<uint8_t>(ax));
    }
    // Any other word (only from a damaged configuration) names no mode call.
}

void DisplayDriver::set_bios_mode(uint8_t mode) {
    vga().bios_set_mode(mode);
}

void DisplayDriver::screen_off() {
    vga().set_refresh(false);
}
void DisplayDriver::screen_on() {
    vga().set_refresh(true);
}

void DisplayDriver::bios_write_string(const uint8_t* text, size_t length, int row, int column,
                                      uint8_t colour) {
    vga().bios_write_string(text, length, row, column, colour);
}

void DisplayDriver::bios_write_string(std::string_view text, int row, int column, uint8_t colour) {
    bios_write_string(reinterpret_cast<const uint8_t*>(text.data()), text.size(), row, column, colour);
}

void DisplayDriver::set_bank(uint8_t bank) {
    if (auto base = bank_window_base(card_index, bank)) vga().set_window_base(*base);
}

void DisplayDriver::clear_video_memory() {
    // set_bank runs before each memset so the window shows bank b. The loop ends after b = 4,
    // which leaves bank 4 selected.
    for (uint8_t b = 0; b < SCREEN_BANKS; ++b) {
        set_bank(b);
        std::memset(vga().window(), 0, BANK_SIZE);
    }
}

void DisplayDriver::wait_retrace() {
    machine_.wait_retrace();
}

void DisplayDriver::black_palette() {
    const Palette black{};
    load_palette(black);
}

void DisplayDriver::load_palette(const Palette& palette) {
    vga().dac_write(0, 256, palette.data());
}

void DisplayDriver::fade_out() {
    vga().dac_read(0, 256, palette_buffer.data());
    // Each step lowers components by 2 and writes them through the BIOS. A component of 63 reaches
    // 1 after 31 steps and stays there, while even values end at 0.
    for (int step = 0; step < FADE_STEPS; ++step) {
        fade_step(palette_buffer);
        machine_.bios_set_dac_block(0, 256, palette_buffer.data());
    }
    wait_retrace();
}

}  // namespace zo63
