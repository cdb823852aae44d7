#pragma once

#include <array>
#include <cstdint>

namespace zo63 {

// The colours the video BIOS loads on a mode set (6-bit red, green, blue).

// The 64 colours of the EGA set, loaded for modes 03h and 12h; entries 64-255 black.
const std::array<uint8_t, 768>& ega_default_dac();
// The standard VGA 256-colour table: 16 EGA colours, 16 greys, nine blocks of
// 24 hues (three intensities by three saturations), eight blacks.
const std::array<uint8_t, 768>& vga_default_dac();
// The attribute controller's default palette registers in the 16-colour modes:
// colour c shows DAC entry ATTRIBUTE_MAP[c].
inline constexpr std::array<uint8_t, 16> ATTRIBUTE_MAP = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                          0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

}  // namespace zo63
