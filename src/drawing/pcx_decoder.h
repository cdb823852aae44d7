#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/display_driver.h"
#include "display/palette.h"
#include "drawing/bank_walk.h"

namespace zo63 {

inline constexpr size_t PCX_HEADER_BYTES = 128;
inline constexpr size_t PCX_RESOLUTION_OFFSET = 12;  // horizontal resolution word
inline constexpr uint16_t PCX_FULL_WIDTH = 640;      // any other value selects 320x200
inline constexpr uint8_t PCX_RUN_CODE = 0xC0;
inline constexpr uint8_t PCX_COUNT_MASK = 0x3F;
inline constexpr uint8_t MODE_13H = 0x13;

// Decodes a PCX stream's run-length code straight into screen memory, chunk
// by chunk, keeping the pending run and the cursor between chunks. Pixels fill
// the screen in linear order from (0, 0); nothing is drawn past the last pixel
// of the mode in force.
class PcxDecoder {
public:
    explicit PcxDecoder(DisplayDriver& display) : display_(display) {}

    // Starts a picture: header expected, cursor at bank 0 offset 0, no run
    // pending, low_res_picture cleared. last_bank is kept.
    void begin_pcx_stream();
    // The unpack sink: one chunk of the stream, in order (0 bytes allowed).
    void draw_pcx_chunk(const uint8_t* chunk, size_t length);
    // Selects `bank` unless it is the one selected last.
    void select_bank_if_changed(uint8_t bank);

    // 1 once the picture switched the display to 320x200.
    uint8_t low_res_picture = 0;

    // The stream's last 768 bytes, in stream order (the PCX palette with
    // 8-bit components); false while fewer than 768 bytes have come.
    bool palette_tail(Palette& out) const;
    // Pixels still to draw before the mode's frame is full.
    uint32_t pixels_left() const { return pixels_left_; }
    const ScreenCursor& cursor() const { return cursor_; }

private:
    size_t take_header(const uint8_t* chunk, size_t length);
    void write_pixel(uint8_t value);
    void write_run(uint8_t value, uint32_t count);
    void advance(uint32_t n);
    void keep_tail(const uint8_t* chunk, size_t length);

    DisplayDriver& display_;
    size_t header_left_ = 0;  // header bytes still to skip; first_chunk while non-zero
    std::array<uint8_t, 2> resolution_{};
    ScreenCursor cursor_{};
    uint8_t* window_ = nullptr;
    bool run_pending_ = false;
    uint8_t pending_count_ = 0;
    uint8_t last_bank_ = 0;
    uint32_t pixels_left_ = 0;
    Palette tail_{};
    size_t tail_size_ = 0;
};

}  // namespace zo63
