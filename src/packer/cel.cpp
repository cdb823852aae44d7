/*
 * Writes and reads single CEL picture records: a header with the 9119h magic, dimensions,
 * position, pixel depth, compression and data size, then the 768-byte palette at CEL_HEADER_SIZE,
 * then the pixels at CEL_PIXELS_OFFSET. encode_cel sizes the output from the pixel count.
 * decode_cel accepts only 8-bit uncompressed records whose length matches width x height exactly;
 * it keeps the dimensions and pixels and ignores the position and palette.
 */
#include "packer/cel.h"

#include <algorithm>

#include "packer/pack_error.h"

namespace zo63 {

namespace {

// Stores the low `bytes` bytes of value little-endian into a buffer that is already sized. Nothing
// is appended.
void put_word(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t read_le(std::span<const uint8_t> in, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return value;
}

}  // namespace

std::vector<uint8_t> encode_cel(const IndexedImage& image, int x, int y,
                                const std::array<uint8_t, 768>& palette6) {
    // The product is taken in 32 bits; a 320x200 image gives 64000, the value written at offset
    // 12.
    const uint32_t size = static_cast<uint32_t>(image.width) * image.height;
    if (image.pixels.size() != size) throw PackError("CEL picture: pixel count is not width x height");
    // The buffer starts zeroed, so any header byte not set below stays 0.
    std::vector<uint8_t> out(CEL_PIXELS_OFFSET + size, 0);
    put_word(out, 0, CEL_MAGIC, 2);
    put_word(out, 2, image.width, 2);
    put_word(out, 4, image.height, 2);
    put_word(out, 6, x, 2);
    put_word(out, 8, y, 2);
    out[10] = 8;  // bits per pixel
    out[11] = 0;  // no compression
    put_word(out, 12, size, 4);
    std::copy(palette6.begin(), palette6.end(), out.begin() + CEL_HEADER_SIZE);
    std::copy(image.pixels.begin(), image.pixels.end(), out.begin() + CEL_PIXELS_OFFSET);
    return out;
}

IndexedImage decode_cel(std::span<const uint8_t> record, const std::string& name) {
    if (record.size() < CEL_PIXELS_OFFSET) throw PackError(name + ": too short for a CEL picture");
    if (read_le(record, 0, 2) != CEL_MAGIC) throw PackError(name + ": CEL magic 9119h missing");
    IndexedImage image;
    image.width = static_cast<int>(read_le(record, 2, 2));
    image.height = static_cast<int>(read_le(record, 4, 2));
    // The product is taken in size_t, so it cannot overflow the later length comparison even for
    // 65535x65535.
    const size_t size = static_cast<size_t>(image.width) * image.height;
    if (image.width == 0 || image.height == 0) throw PackError(name + ": CEL picture without pixels");
    if (record[10] != 8 || record[11] != 0) throw PackError(name + ": CEL picture is not 8-bit uncompressed");
    if (read_le(record, 12, 4) != size) throw PackError(name + ": CEL data size is not width x height");
    // The length must be exact: a 320x200 picture must be CEL_PIXELS_OFFSET + 64000 bytes, with
    // none missing and none extra.
    if (record.size() != CEL_PIXELS_OFFSET + size)
        throw PackError(name + ": CEL record holds " + std::to_string(record.size()) + " bytes, " +
                        std::to_string(CEL_PIXELS_OFFSET + size) + " expected");
    image.pixels.assign(record.begin() + CEL_PIXELS_OFFSET, record.end());
    return image;
}

}  // namespace zo63
