#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "drawing/cel_image.h"
#include "issue/issue.h"
#include "packer/pack_error.h"

namespace zo63 {

// CEL_MAGIC, CEL_HEADER_SIZE, CEL_PIXELS_OFFSET and cel_record_size come
// from the drawing side, which reads the same records.

// A CEL record: the 32-byte header (magic, width, height, x, y, depth 8,
// compression 0, pixel-data size, 16 reserved bytes), the 6-bit palette, then
// width x height pixels.
std::vector<uint8_t> encode_cel(const IndexedImage& image, int x, int y,
                                const std::array<uint8_t, 768>& palette6);

// Reads a CEL record; throws PackError("<name>: ...") unless the header is
// sound and the record holds exactly its pixels.
IndexedImage decode_cel(std::span<const uint8_t> record, const std::string& name);

}  // namespace zo63
