/*
 * Reads CEL headers and draws an in-memory CEL opaquely through the bank walk. Header fields are
 * little-endian. draw_button_image limits the pixel count to both the header's claim and the bytes
 * really present. It then draws the whole rows through one walk, and the partial last row through
 * a second walk that starts on the row below them.
 */
#include "drawing/cel_image.h"

#include <algorithm>

#include "drawing/bank_walk.h"

namespace zo63 {

namespace {
uint16_t word_at(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
uint32_t dword_at(std::span<const uint8_t> b, size_t at) {
    return uint32_t(word_at(b, at)) | uint32_t(word_at(b, at + 2)) << 16;
}
}  // namespace

std::optional<CelHeader> read_cel_header(std::span<const uint8_t> header) {
    if (header.size() < 16 || word_at(header, 0) != CEL_MAGIC) return std::nullopt;
    CelHeader h;
    h.width = word_at(header, 2);
    h.height = word_at(header, 4);
    // Example: a 100x50 picture with a size dword of 3000 gives 3000 pixel bytes, and a dword of
    // 9000 gives 5000.
    h.pixel_bytes = std::min(uint32_t{h.width} * h.height, dword_at(header, 12));
    return h;
}

size_t cel_record_size(std::span<const uint8_t> record) {
    if (record.size() < CEL_HEADER_SIZE || word_at(record, 0) != CEL_MAGIC) return 0;
    // The size comes from width and height, not from the header's size dword.
    return CEL_PIXELS_OFFSET + size_t{word_at(record, 2)} * word_at(record, 4);
}

void draw_button_image(DisplayDriver& display, std::span<const uint8_t> image, int x, int y) {
    const auto header = read_cel_header(image);
    // Width 0 is refused here because it is the divisor for full_rows.
    if (!header || header->width == 0 || image.size() <= CEL_PIXELS_OFFSET) return;
    const size_t available = std::min<size_t>(header->pixel_bytes, image.size() - CEL_PIXELS_OFFSET);
    const uint8_t* pixels = image.data() + CEL_PIXELS_OFFSET;
    // Rows present in the data; a last, partial row draws its leading pixels.
    const size_t full_rows = available / header->width;
    const VisibleBlock rows = visible_block(x, y, header->width, int(full_rows));
    size_t row = 0, col = 0;
    walk_block(display, x, y, rows, [&](uint8_t& pixel) {
        pixel = pixels[row * header->width + col];
        // col wraps at the clipped width while the source index steps by the full image width, so
        // columns cut off at the right edge are skipped in the source.
        if (++col == rows.width) col = 0, ++row;
    });
    // Example: width 10 with 25 available bytes gives 2 full rows and a tail of 5 pixels drawn on
    // the third row.
    const size_t tail = available - full_rows * header->width;
    // A tail of 0, or a tail row below the screen, gives an empty block, and the second walk draws
    // nothing.
    const VisibleBlock last = visible_block(x, y + int(full_rows), int(tail), 1);
    col = 0;
    walk_block(display, x, y + int(full_rows), last,
               [&](uint8_t& pixel) { pixel = pixels[full_rows * header->width + col++]; });
}

}  // namespace zo63
