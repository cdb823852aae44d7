#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zo63 {

inline constexpr size_t PALETTE_BYTES = 768;
// 256 entries of red, green, blue, each a 6-bit DAC value 0..63.
using Palette = std::array<uint8_t, PALETTE_BYTES>;

inline constexpr int FADE_STEPS = 32;
inline constexpr uint8_t FADE_DECREMENT = 2;

// One fade step: every component of 2 or more falls by 2; 0 and 1 stay.
void fade_step(Palette& palette);

}  // namespace zo63
