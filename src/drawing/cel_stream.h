#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/display_driver.h"
#include "drawing/bank_walk.h"

namespace zo63 {

// A CEL picture drawn chunk by chunk straight from the decompressor's output:
// colour 0 is transparent, a row cut by a chunk end goes on in the next chunk,
// bytes after the last row are ignored.
class CelStream {
public:
    explicit CelStream(DisplayDriver& display) : display_(display) {}

    // Prepares a new picture whose top-left pixel goes to (x, y).
    void begin_cel_stream(uint16_t x, uint16_t y);
    // The decompressor's sink: one piece of the stream, in order (0 bytes allowed).
    void draw_cel_chunk(const uint8_t* chunk, size_t length);

    // Whether the last row has been drawn (or the header was no CEL's).
    bool complete() const { return header_left_ == 0 && rows_left_ == 0; }

private:
    size_t take_header(const uint8_t* chunk, size_t length);
    void start_picture();
    size_t draw_row(BankWalk& walk, const uint8_t* bytes, size_t count);

    DisplayDriver& display_;
    uint16_t origin_x_ = 0, origin_y_ = 0;
    ScreenCursor cursor_{};
    uint16_t width_ = 0;
    uint16_t rows_left_ = 0;
    bool in_row_ = false;
    uint16_t row_left_ = 0;
    // Header bytes still to skip, and the first 16 of them as read so far.
    size_t header_left_ = 0;
    std::array<uint8_t, 16> header_{};
    // Clipping and damaged-header limits.
    VisibleBlock visible_{};
    uint16_t row_ = 0;          // the row in progress, from 0
    uint32_t pixels_left_ = 0;  // bytes of pixel data the header vouches for
};

}  // namespace zo63
