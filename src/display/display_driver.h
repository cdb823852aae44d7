#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "display/palette.h"

namespace zo63 {

class Machine;
class Vga;

// The three 256-colour modes of the card table. Every screen asks for 640x480.
enum class ModeType : uint8_t { mode_640x400 = 1, mode_640x480 = 2, mode_800x600 = 3 };

// The display driver of one reader: the chosen card and its mode words, mode
// setting, bank switching, the DAC services and the retrace wait.
class DisplayDriver {
public:
    explicit DisplayDriver(Machine& machine);

    uint8_t card_index = 0;
    uint16_t mode_640x480 = 0;
    uint16_t mode_640x400 = 0;
    uint16_t mode_800x600 = 0;
    Palette palette_buffer{};  // working copy of fade_out; the picture loader borrows it

    // Takes a card table row: card_index and all three mode words.
    void select_card(uint8_t index);

    // Switches the chosen card into its 256-colour mode of that type.
    void set_video_mode(ModeType type = ModeType::mode_640x480);
    // INT 10h AH=00h: a plain BIOS mode (03h text, 12h planar, 13h 320x200).
    void set_bios_mode(uint8_t mode);

    void screen_off();
    void screen_on();
    void bios_write_string(const uint8_t* text, size_t length, int row, int column, uint8_t colour);
    void bios_write_string(std::string_view text, int row, int column, uint8_t colour);

    // Makes the 64 KB window show bank `bank` by the chosen card's method; an
    // index past the table does nothing.
    void set_bank(uint8_t bank);
    // Banks 0 to 4 to colour 0, 65,536 bytes each; leaves bank 4 selected.
    void clear_video_memory();

    void wait_retrace();
    void black_palette();
    void load_palette(const Palette& palette);
    // 32 steps of fade_step on the DAC's colours, then one retrace.
    void fade_out();

    Machine& machine() { return machine_; }
    Vga& vga();
    const Vga& vga() const;

private:
    Machine& machine_;
};

}  // namespace zo63
