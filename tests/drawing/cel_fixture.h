#pragma once

#include <cstdint>
#include <vector>

#include "drawing/cel_image.h"

namespace zo63::drawing_test {

// A CEL record: header, zero palette, then the pixels (pixel (c, r) =
// pixels[r * width + c]). `size_word` overrides the pixel-data size field.
inline std::vector<uint8_t> make_cel(uint16_t width, uint16_t height, const std::vector<uint8_t>& pixels,
                                     uint16_t magic = CEL_MAGIC, int64_t size_word = -1) {
    std::vector<uint8_t> cel(CEL_PIXELS_OFFSET, 0);
    auto put16 = [&](size_t at, uint16_t v) {
        cel[at] = uint8_t(v);
        cel[at + 1] = uint8_t(v >> 8);
    };
    const uint32_t size = size_word < 0 ? uint32_t(width) * height : uint32_t(size_word);
    put16(0, magic);
    put16(2, width);
    put16(4, height);
    cel[10] = 8;
    put16(12, uint16_t(size));
    put16(14, uint16_t(size >> 16));
    cel.insert(cel.end(), pixels.begin(), pixels.end());
    return cel;
}

// Pixels in which every value differs from its neighbours; every `zero_every`-th is 0.
inline std::vector<uint8_t> test_pixels(size_t count, size_t zero_every = 5) {
    std::vector<uint8_t> p(count);
    for (size_t i = 0; i < count; ++i) p[i] = (i % zero_every == 2) ? 0 : uint8_t(1 + i % 250);
    return p;
}

}  // namespace zo63::drawing_test
