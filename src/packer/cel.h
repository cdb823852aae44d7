#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "issue/issue.h"

namespace zo63 {

inline constexpr uint16_t CEL_MAGIC = 0x9119;
inline constexpr size_t CEL_HEADER_SIZE = 32;
inline constexpr size_t CEL_PIXELS_OFFSET = 800;  // header and the 768-byte palette

// A CEL record: the 32-byte header (magic, width, height, x, y, depth 8,
// compression 0, pixel-data size, 16 reserved bytes), the 6-bit palette, then
// width x height pixels.
std::vector<uint8_t> encode_cel(const IndexedImage& image, int x, int y, const std::array<uint8_t, 768>& palette6);

// Reads a CEL record; throws PackError("<name>: ...") unless the header is
// sound and the record holds exactly its pixels.
IndexedImage decode_cel(std::span<const uint8_t> record, const std::string& name);

// Size of the CEL record starting at `record`, from its header; 0 when the
// header is cut off or not a CEL header.
size_t cel_record_size(std::span<const uint8_t> record);

}  // namespace zo63
