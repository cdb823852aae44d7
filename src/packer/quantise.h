#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "packer/pcx.h"
#include "packer/png_io.h"

namespace zo63 {

// A fixed palette of 6-bit DAC values, `count` entries of red, green, blue.
struct TargetPalette {
    std::span<const uint8_t> dac;   // 3 x count values 0..63
    int first = 0;                  // lowest index a pixel may take
    int last = 0;                   // highest index a pixel may take
    bool zero_transparent = false;  // index 0 of a source palette, and alpha 0, become 0
};

// Maps a picture onto a fixed palette: an indexed source keeps an index whose
// colour is that entry's colour (so pictures made in the palette stay exact),
// every other pixel takes the nearest colour among first..last (the lowest
// index on a tie). With zero_transparent, fully transparent pixels and source
// index 0 become 0 and no other pixel does.
std::vector<uint8_t> map_to_palette(const PngImage& image, const TargetPalette& target);

// A picture of at most 256 colours with its own palette: an indexed source as
// it is; a true-colour source with its exact colours when it has no more than
// 256, else quantised and dithered.
PalettedPicture to_paletted(const PngImage& image);

// 6-bit DAC value to the 8-bit value a display shows (v << 2 | v >> 4).
inline uint8_t widen_dac(uint8_t v) {
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

}  // namespace zo63
