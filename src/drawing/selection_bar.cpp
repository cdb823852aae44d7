/*
 * Highlights and restores a 14-row selection bar by walking the same clipped block in the same
 * order each time. highlight_bar walks it twice, first saving the screen bytes into the caller's
 * buffer and then recolouring them. restore_bar walks it a third time to copy the saved bytes
 * back.
 */
#include "drawing/selection_bar.h"

#include "drawing/bank_walk.h"

namespace zo63 {

void highlight_bar(DisplayDriver& display, int x, int y, int width, std::span<uint8_t> buffer,
                   uint8_t text_colour) {
    // The buffer must hold the whole unclipped block even when clipping saves fewer bytes.
    if (width < 0 || buffer.size() < bar_buffer_size(width)) return;
    const VisibleBlock block = visible_block(x, y, width, BAR_HEIGHT);
    size_t i = 0;
    walk_block(display, x, y, block, [&](uint8_t& pixel) { buffer[i++] = pixel; });
    // The recolouring pass comes second so the buffer holds the colours that were on the screen
    // before the bar.
    walk_block(display, x, y, block, [&](uint8_t& pixel) { pixel = bar_colour_for(pixel, text_colour); });
}

void restore_bar(DisplayDriver& display, int x, int y, int width, std::span<const uint8_t> buffer) {
    if (width < 0 || buffer.size() < bar_buffer_size(width)) return;
    size_t i = 0;
    walk_block(display, x, y, visible_block(x, y, width, BAR_HEIGHT),
               [&](uint8_t& pixel) { pixel = buffer[i++]; });
}

}  // namespace zo63
