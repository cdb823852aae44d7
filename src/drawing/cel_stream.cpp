#include "drawing/cel_stream.h"

#include <algorithm>
#include <cstring>

#include "drawing/cel_image.h"

namespace zo63 {

void CelStream::begin_cel_stream(uint16_t x, uint16_t y) {
    in_row_ = false;
    origin_x_ = x;
    origin_y_ = y;
    header_left_ = CEL_PIXELS_OFFSET;
    rows_left_ = 0;
    row_ = 0;
    pixels_left_ = 0;
}

// Skips the 800 bytes of header and palette, which normally all come in the
// first chunk; a shorter first chunk is carried on into the next.
size_t CelStream::take_header(const uint8_t* chunk, size_t length) {
    const size_t seen = CEL_PIXELS_OFFSET - header_left_;
    if (seen < header_.size()) {
        const size_t n = std::min(header_.size() - seen, length);
        std::memcpy(header_.data() + seen, chunk, n);
    }
    const size_t skipped = std::min(header_left_, length);
    header_left_ -= skipped;
    if (header_left_ == 0) start_picture();
    return skipped;
}

void CelStream::start_picture() {
    cursor_ = screen_cursor(origin_x_, origin_y_);
    const auto header = read_cel_header(header_);
    if (!header) return;  // not a CEL: nothing is drawn
    width_ = header->width;
    rows_left_ = header->height;
    pixels_left_ = header->pixel_bytes;
    visible_ = visible_block(origin_x_, origin_y_, width_, rows_left_);
}

void CelStream::draw_cel_chunk(const uint8_t* chunk, size_t length) {
    if (length == 0) return;
    size_t pos = header_left_ > 0 ? take_header(chunk, length) : 0;
    if (rows_left_ == 0 || pos == length) return;
    BankWalk walk(display_, cursor_);
    while (rows_left_ > 0 && pos < length) {
        if (!in_row_) row_left_ = width_;
        pos += draw_row(walk, chunk + pos, length - pos);
        in_row_ = row_left_ > 0 && pixels_left_ > 0;
        if (in_row_) break;  // the chunk ended inside the row
        if (row_left_ > 0) {
            rows_left_ = 0;  // the pixel data ends inside the row
            break;
        }
        if (row_ < visible_.height) walk.end_row(visible_.width);
        --rows_left_;
        ++row_;
        if (pixels_left_ == 0) rows_left_ = 0;
    }
    cursor_ = walk.cursor();
}

// Draws up to `count` bytes of the row in progress; returns the bytes taken.
size_t CelStream::draw_row(BankWalk& walk, const uint8_t* bytes, size_t count) {
    const size_t n = std::min<size_t>({row_left_, count, pixels_left_});
    const bool row_shown = row_ < visible_.height;
    uint16_t col = static_cast<uint16_t>(width_ - row_left_);
    for (size_t i = 0; i < n; ++i, ++col) {
        if (!row_shown || col >= visible_.width) continue;
        if (bytes[i] != 0) walk.pixel() = bytes[i];
        walk.step();
    }
    row_left_ = static_cast<uint16_t>(row_left_ - n);
    pixels_left_ -= static_cast<uint32_t>(n);
    return n;
}

}  // namespace zo63
