/*
 * Draws the title picture on the 16-colour planar screen. show_title_picture sets mode 12h and a
 * black palette, then streams BLOCK_TITLE through a PlanarTitleSink. The sink writes 38,400 bytes
 * per plane under that plane's map mask, and afterwards the six title colours are loaded.
 */
#include "content/title_picture.h"

#include <array>

namespace zo63 {

PlanarTitleSink::PlanarTitleSink(Vga& vga) : vga_(vga) {
    vga_.set_map_mask(plane_mask_);
}

void PlanarTitleSink::operator()(const uint8_t* data, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // The switch happens before the next byte is written, so exactly PLANE_SIZE bytes land in
        // each plane. After plane 3 the mask becomes 10h, 20h and so on, and the 0x0F test keeps
        // those bytes off the screen.
        if (plane_offset_ == PLANE_SIZE) {
            plane_mask_ = static_cast<uint8_t>(plane_mask_ << 1);
            vga_.set_map_mask(plane_mask_);
            plane_offset_ = 0;
            ++plane_switches_;
        }
        if (plane_mask_ & 0x0F) vga_.planar_write(static_cast<uint16_t>(plane_offset_), data[i]);
        ++plane_offset_;
    }
}

UnpackResult show_title_picture(ContentArchive& archive) {
    Vga& vga = archive.machine().vga;
    vga.bios_set_mode(0x12);
    const std::array<uint8_t, 768> black{};
    vga.dac_write(0, 256, black.data());
    PlanarTitleSink sink(vga);
    const UnpackResult result = archive.unpack_block(
        archive.block_offset(BLOCK_TITLE), [&sink](const uint8_t* data, size_t count) { sink(data, count); });
    vga.dac_write(0, 6, archive.issue().title_palette.data());
    return result;
}

}  // namespace zo63
