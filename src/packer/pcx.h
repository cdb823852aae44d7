#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "packer/pack_error.h"

namespace zo63 {

// An 8-bit picture: one palette index per pixel and a palette of 8-bit RGB.
struct PalettedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 768> palette{};
};

inline constexpr size_t PCX_HEADER_SIZE = 128;
inline constexpr size_t PCX_PALETTE_SECTION = 769;  // 0Ch and 768 palette bytes

// A ZSoft PCX file as a PCX writer stores it: version 5, run-length coding per
// row (runs up to 63, a single byte below C0h as it is), 8 bits, one plane,
// bytes per line = width, the width and height in the resolution fields, then
// 0Ch and the palette.
std::vector<uint8_t> encode_pcx(const PalettedPicture& picture);

// Reads such a file back; throws PackError("<name>: ...") for a damaged or
// unsupported one.
PalettedPicture decode_pcx(std::span<const uint8_t> file, const std::string& name);

// The horizontal resolution word (header bytes 12-13) that picks the display mode.
uint16_t pcx_resolution_x(std::span<const uint8_t> file);

}  // namespace zo63
