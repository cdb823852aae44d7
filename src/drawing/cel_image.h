#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "display/display_driver.h"

// CelImage: a 32-byte header (magic 9119h), a 768-byte palette the reader
// ignores, then width x height pixels row by row.

namespace zo63 {

inline constexpr uint16_t CEL_MAGIC = 0x9119;
inline constexpr size_t CEL_HEADER_SIZE = 32;
inline constexpr size_t CEL_PIXELS_OFFSET = 800;

// The header fields the drawing reads.
struct CelHeader {
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t pixel_bytes = 0;  // pixels the picture really has: width x height,
                               // or the smaller size word of a damaged header
};

// Reads the header from at least 16 bytes; nothing when the magic is wrong.
std::optional<CelHeader> read_cel_header(std::span<const uint8_t> header);

// Bytes a CEL record takes in memory: header, palette and width x height
// pixels; 0 when the header is cut off or not a CEL header.
size_t cel_record_size(std::span<const uint8_t> record);

// Opaque copy of a CEL held in memory with its top-left corner at (x, y):
// colour 0 is written like any other. Draws nothing past the image's bytes
// and nothing off the 640x480 screen.
void draw_button_image(DisplayDriver& display, std::span<const uint8_t> image, int x, int y);

}  // namespace zo63
