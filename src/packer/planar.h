#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zo63 {

inline constexpr int TITLE_WIDTH = 640;
inline constexpr int TITLE_HEIGHT = 480;
inline constexpr size_t PLANE_SIZE = 38400;           // 80 bytes a row, 480 rows
inline constexpr size_t TITLE_SIZE = 4 * PLANE_SIZE;  // 153,600

// 640x480 colour numbers 0..15 to four bit planes one after the other, plane
// k holding bit k, the most significant bit of a byte the leftmost pixel.
std::vector<uint8_t> encode_planar(std::span<const uint8_t> colours);

// The colour numbers back; `planes` must hold TITLE_SIZE bytes.
std::vector<uint8_t> decode_planar(std::span<const uint8_t> planes);

}  // namespace zo63
