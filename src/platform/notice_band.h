#pragma once

#include <string_view>

#include "platform/vga.h"

namespace zo63 {

// Draws a notice over a presented frame: one line of the machine's ROM font
// (8x16 cells, code page 437) in light grey on a dark band along the bottom
// of the picture. A text wider than the frame keeps its end, behind "...".
// Only the front end's copy of the frame is drawn on, never video memory.
void draw_notice_band(Frame& frame, std::string_view text);

}  // namespace zo63
