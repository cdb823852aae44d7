#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "content/archive.h"
#include "display/display_driver.h"
#include "drawing/pcx_decoder.h"

namespace zo63 {

inline constexpr size_t PCX_PALETTE_SIZE = 768;

// Keeps the last 768 bytes of a stream as it goes by, across chunk borders:
// when the final chunk is shorter, the rest comes from the chunks before it.
class PaletteTail {
public:
    void feed(const uint8_t* data, size_t count);
    size_t seen() const { return seen_; }
    // The last 768 bytes of the stream in stream order, each shifted right by
    // 2 (8-bit to 6-bit DAC values). A stream shorter than 768 bytes has its
    // bytes at the end and zeros before them.
    std::array<uint8_t, PCX_PALETTE_SIZE> dac_values() const;

private:
    std::array<uint8_t, PCX_PALETTE_SIZE> ring_{};
    size_t seen_ = 0;  // bytes fed so far; ring_[seen_ % 768] is the oldest
};

// Draws the PCX stream at `offset` full screen: the palette goes black, the
// stream is handed chunk by chunk to `draw_pcx_chunk` (the caller has reset
// its decoder and the screen), then the stream's last 768 bytes become the
// palette. Returns the 6-bit palette loaded into the DAC (for palette_buffer).
// An unreadable stream still ends with the palette of what arrived.
std::array<uint8_t, PCX_PALETTE_SIZE> show_picture(ContentArchive& archive, uint32_t offset,
                                                   const UnpackSink& draw_pcx_chunk);

// The whole picture loader over the PCX decoder: the decoder restarts
// (low_res_picture cleared), the palette goes black, video memory is cleared
// and bank 0 selected; the stream is decoded onto the screen, then its last
// 768 bytes, shifted to 6 bits, go to palette_buffer and the DAC.
UnpackResult show_picture(ContentArchive& archive, DisplayDriver& display, PcxDecoder& pcx, uint32_t offset);

}  // namespace zo63
