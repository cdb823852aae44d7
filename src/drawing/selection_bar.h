#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "display/display_driver.h"

namespace zo63 {

inline constexpr int BAR_HEIGHT = 14;
inline constexpr uint8_t SHADOW_COLOUR = 7;
inline constexpr uint8_t BAR_SHADOW_COLOUR = 0x4C;
inline constexpr uint8_t BAR_COLOUR = 0x4A;

// Bytes a bar of `width` keeps: width x 14.
inline constexpr size_t bar_buffer_size(int width) {
    return size_t(width) * BAR_HEIGHT;
}

// The bar's colour for a screen pixel: the text shadow becomes the bar's
// shadow, the text becomes black, everything else the bar colour.
inline uint8_t bar_colour_for(uint8_t pixel, uint8_t text_colour) {
    if (pixel == SHADOW_COLOUR) return BAR_SHADOW_COLOUR;
    return pixel == text_colour ? 0 : BAR_COLOUR;
}

// Saves the width x 14 block at (x, y) into `buffer` row by row, then recolours
// it in place. Does nothing when the buffer is smaller than width x 14; the
// part of the block off the screen is neither saved nor drawn.
void highlight_bar(DisplayDriver& display, int x, int y, int width, std::span<uint8_t> buffer,
                   uint8_t text_colour);
// Copies the block saved by highlight_bar with the same arguments back.
void restore_bar(DisplayDriver& display, int x, int y, int width, std::span<const uint8_t> buffer);

}  // namespace zo63
