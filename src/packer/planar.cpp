/*
 * Converts between 640x480 colour numbers and four bit planes stored one after another, each
 * 38,400 bytes long; decode_planar undoes encode_planar.
 */
#include "packer/planar.h"

#include <stdexcept>

namespace zo63 {

std::vector<uint8_t> encode_planar(std::span<const uint8_t> colours) {
    if (colours.size() != PLANE_SIZE * 8) throw std::invalid_argument("title picture must be 640x480");
    std::vector<uint8_t> planes(TITLE_SIZE, 0);
    for (size_t pixel = 0; pixel < PLANE_SIZE * 8; ++pixel) {
        // Pixel 0 of each group of eight takes 80h, and pixel 7 takes 01h.
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (pixel % 8));
        for (size_t plane = 0; plane < 4; ++plane)
            if (colours[pixel] & (1u << plane)) planes[plane * PLANE_SIZE + pixel / 8] |= bit;
    }
    return planes;
}

std::vector<uint8_t> decode_planar(std::span<const uint8_t> planes) {
    if (planes.size() != TITLE_SIZE) throw std::invalid_argument("planar title must be 153,600 bytes");
    std::vector<uint8_t> colours(PLANE_SIZE * 8, 0);
    for (size_t pixel = 0; pixel < colours.size(); ++pixel) {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (pixel % 8));
        for (size_t plane = 0; plane < 4; ++plane)
            if (planes[plane * PLANE_SIZE + pixel / 8] & bit)
                colours[pixel] |= static_cast<uint8_t>(1u << plane);
    }
    return colours;
}

}  // namespace zo63
