#pragma once

#include <array>
#include <cstdint>

// 8x16 fonts generated at build time from Debian console fonts: 256 glyphs of
// 16 bytes, one byte per pixel row, top row first, bit 7 the leftmost pixel.

namespace zo63 {

using FontTable = std::array<uint8_t, 4096>;

// The machine's ROM font: code page 437, used by the BIOS string writer, the
// teletype and the text screen.
const FontTable& rom_font_8x16();

// The magazine's font: code page 437 with the Hungarian letters at 8Ah, 8Bh,
// 8Fh, 93h, 96h, 99h, A7h, B5h, D6h, E0h, E9h, EBh and FBh.
const FontTable& reader_font();

}  // namespace zo63
