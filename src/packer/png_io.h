#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "packer/pack_error.h"

namespace zo63 {

using Rgba = std::array<uint8_t, 4>;

// A decoded PNG. Every picture has its RGBA pixels; a palette picture also
// keeps its indexes and palette, so that indexed sources map without loss.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> rgba;  // width x height, row by row
    bool indexed = false;
    std::vector<uint8_t> indexes;  // width x height when indexed
    std::vector<Rgba> palette;     // when indexed: the PLTE entries, alpha from tRNS

    const Rgba& at(int x, int y) const { return rgba[static_cast<size_t>(y) * width + x]; }
};

inline constexpr int PNG_MAX_SIDE = 4096;

// Decodes PNG bytes; throws PackError("<name>: ...") for anything that is not
// a whole, sound PNG of at most PNG_MAX_SIDE pixels a side.
PngImage read_png(std::span<const uint8_t> bytes, const std::string& name);

// Encodes an 8-bit palette PNG. `palette` holds 1 to 256 RGB triples; index 0
// is written transparent when `transparent_zero` is set.
std::vector<uint8_t> write_indexed_png(int width, int height, std::span<const uint8_t> indexes,
                                       std::span<const uint8_t> palette_rgb, bool transparent_zero);

}  // namespace zo63
