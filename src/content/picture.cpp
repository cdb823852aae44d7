/*
 * Shows a PCX picture from the archive while capturing its palette. Each decoded chunk goes both
 * to the drawing sink and to a PaletteTail, which keeps the latest 768 bytes in a ring across
 * chunk borders. After the stream ends, those bytes shifted to 6 bits replace the black palette
 * loaded beforehand, so the picture becomes visible only once it is fully drawn.
 */
#include "content/picture.h"

#include <algorithm>

namespace zo63 {

void PaletteTail::feed(const uint8_t* data, size_t count) {
    // Only the last 768 bytes of a long chunk can reach the tail.
    const size_t skip = count > PCX_PALETTE_SIZE ? count - PCX_PALETTE_SIZE : 0;
    seen_ += skip;
    for (size_t i = skip; i < count; ++i) ring_[seen_++ % PCX_PALETTE_SIZE] = data[i];
}

std::array<uint8_t, PCX_PALETTE_SIZE> PaletteTail::dac_values() const {
    std::array<uint8_t, PCX_PALETTE_SIZE> out{};
    const size_t have = std::min(seen_, PCX_PALETTE_SIZE);
    const size_t first = PCX_PALETTE_SIZE - have;  // leading zeros of a short stream
    for (size_t i = 0; i < have; ++i) {
        // Reads from the oldest kept byte onward; with seen_ = 1,000 the copy starts at ring index
        // 1,000 % 768 = 232 and wraps round.
        const size_t at = (seen_ - have + i) % PCX_PALETTE_SIZE;
        out[first + i] = static_cast<uint8_t>(ring_[at] >> 2);
    }
    return out;
}

std::array<uint8_t, PCX_PALETTE_SIZE> show_picture(ContentArchive& archive, uint32_t offset,
                                                   const UnpackSink& draw_pcx_chunk) {
    Vga& vga = archive.machine().vga;
    const std::array<uint8_t, PCX_PALETTE_SIZE> black{};
    vga.dac_write(0, 256, black.data());
    PaletteTail tail;
    archive.unpack_block(offset, [&](const uint8_t* data, size_t count) {
        draw_pcx_chunk(data, count);
        tail.feed(data, count);
    });
    const auto palette = tail.dac_values();
    vga.dac_write(0, 256, palette.data());
    return palette;
}

UnpackResult show_picture(ContentArchive& archive, DisplayDriver& display, PcxDecoder& pcx, uint32_t offset) {
    // Reset comes first: the decoder restarts, the palette goes black, the screen is cleared and
    // bank 0 is selected, all before the first chunk is drawn.
    pcx.begin_pcx_stream();
    display.black_palette();
    display.clear_video_memory();
    display.set_bank(0);
    PaletteTail tail;
    const UnpackResult result = archive.unpack_block(offset, [&](const uint8_t* data, size_t count) {
        pcx.draw_pcx_chunk(data, count);
        tail.feed(data, count);
    });
    // The tail is taken even when the unpack failed, so a cut-off stream still gets the palette of
    // whatever bytes arrived.
    display.palette_buffer = tail.dac_values();
    display.load_palette(display.palette_buffer);
    return result;
}

}  // namespace zo63
