/*
 * Implements the video card's state changes: mode sets through the BIOS, VESA and card-specific
 * entry points, the bank window base, mode 12h plane writes, the cursor and the DAC. Every mode
 * set goes through enter_mode, which clears all memory and reloads the default colours. The one
 * exception is the memory-keeping VESA call, which resets only registers and colours. Each colour
 * change bumps dac_generation_, so a front end holding dac_rgb() knows when to rebuild its table.
 */
#include "platform/vga.h"

#include <algorithm>
#include <cstring>

#include "platform/vga_palettes.h"

namespace zo63 {

namespace {

// The 640x480x256 modes of the card table's rows (BIOS mode numbers), with
// 5Bh for the row that has no mode of its own.
constexpr std::array<uint8_t, 14> SVGA_640X480_MODES = {0x5F, 0x5D, 0x2E, 0x67, 0x62, 0x61, 0x79,
                                                        0x26, 0x69, 0x59, 0x2D, 0x2A, 0x53, 0x5B};
constexpr uint16_t VESA_640X480X256 = 0x101;
constexpr uint16_t VESA_KEEP_MEMORY = 0x8000;

}  // namespace

std::string_view video_mode_name(VideoMode mode) {
    switch (mode) {
        case VideoMode::text:
            return "text";
        case VideoMode::planar16:
            return "planar16";
        case VideoMode::vga256:
            return "vga256";
        case VideoMode::svga256:
            return "svga256";
    }
    // Reached only for a value outside the enumerators.
    return "text";
}

Vga::Vga() : memory_(VIDEO_MEMORY_SIZE), text_(TEXT_PAGE_SIZE) {
    for (auto& p : planes_) p.assign(PLANE_SIZE, 0);
    // Starts as a mode 03h set would leave it: a cleared text page and the 16-colour palette.
    enter_mode(VideoMode::text);
}

bool Vga::is_svga_640x480_mode(uint8_t mode) {
    return std::find(SVGA_640X480_MODES.begin(), SVGA_640X480_MODES.end(), mode) != SVGA_640X480_MODES.end();
}

void Vga::bios_set_mode(uint8_t mode) {
    if (mode == 0x03) {
        enter_mode(VideoMode::text);
    } else if (mode == 0x12) {
        enter_mode(VideoMode::planar16);
    } else if (mode == 0x13) {
        enter_mode(VideoMode::vga256);
    } else if (is_svga_640x480_mode(mode)) {
        enter_mode(VideoMode::svga256);
    }
}

void Vga::vesa_set_mode(uint16_t mode) {
    // Any other VESA number, with or without bit 15, changes nothing; 8101h keeps memory.
    if ((mode & ~VESA_KEEP_MEMORY) != VESA_640X480X256) return;
    if (mode & VESA_KEEP_MEMORY) {
        // Mode change without clearing: registers and colours only.
        mode_ = VideoMode::svga256;
        // Memory, planes and the map mask are left as they were.
        window_base_ = 0;
        refresh_on_ = true;
        cursor_row_ = cursor_column_ = 0;
        load_default_dac();
        return;
    }
    enter_mode(VideoMode::svga256);
}

void Vga::everex_set_mode(uint8_t mode) {
    if (mode == 0x30 || mode == 0x31) enter_mode(VideoMode::svga256);
}

void Vga::enter_mode(VideoMode mode) {
    // mode_ is set first because load_default_dac picks the palette from it.
    mode_ = mode;
    clear_all();
    window_base_ = 0;
    map_mask_ = 0x0F;
    refresh_on_ = true;
    cursor_row_ = cursor_column_ = 0;
    load_default_dac();
}

void Vga::clear_all() {
    // memset rather than a byte loop: instrumented builds do not turn the loop into one.
    std::memset(memory_.data(), 0, memory_.size());
    for (auto& p : planes_) std::memset(p.data(), 0, p.size());
    // A cleared text page is blanks in light grey on black.
    for (size_t i = 0; i < TEXT_PAGE_SIZE; i += 2) {
        text_[i] = 0x20;
        text_[i + 1] = 0x07;
    }
}

void Vga::load_default_dac() {
    bool sixteen_colours = mode_ == VideoMode::text || mode_ == VideoMode::planar16;
    dac_ = sixteen_colours ? ega_default_dac() : vga_default_dac();
    // Bumped even if the defaults match the current colours, so a cached table is rebuilt after
    // every mode set.
    ++dac_generation_;
}

void Vga::set_window_base(uint32_t linear) {
    // Clamped to F0000h, so the 64 KB window never runs past the 1 MB of video memory.
    window_base_ = std::min<uint32_t>(linear, VIDEO_MEMORY_SIZE - WINDOW_SIZE);
}

void Vga::planar_write(uint16_t offset, uint8_t value) {
    // Each set bit of the map mask writes the same byte to that plane; for example, mask 05h
    // writes planes 0 and 2.
    for (int k = 0; k < 4; ++k)
        if (map_mask_ & (1 << k)) planes_[k][offset] = value;
}

void Vga::set_cursor(int row, int column) {
    cursor_row_ = std::clamp(row, 0, 255);
    cursor_column_ = std::clamp(column, 0, 255);
}

void Vga::dac_write(int first, int count, const uint8_t* rgb) {
    // count is clipped at the table's end: first 250 with count 10 writes six entries, each masked
    // to 6 bits.
    if (first < 0 || first > 255 || count <= 0) return;
    count = std::min(count, 256 - first);
    for (int i = 0; i < count * 3; ++i) dac_[first * 3 + i] = rgb[i] & 0x3F;
    ++dac_generation_;
}

void Vga::dac_read(int first, int count, uint8_t* rgb) const {
    if (first < 0 || first > 255 || count <= 0) return;
    count = std::min(count, 256 - first);
    std::memcpy(rgb, &dac_[first * 3], static_cast<size_t>(count) * 3);
}

std::array<uint32_t, 256> Vga::dac_rgb() const {
    std::array<uint32_t, 256> out{};
    for (int i = 0; i < 256; ++i) {
        uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c) {
            uint32_t v = dac_[i * 3 + c];
            // Each 6-bit value is widened to 8 bits by repeating its top bits: 63 gives 255, 32
            // gives 130 and 0 gives 0; red ends up in bits 16-23.
            rgb = rgb << 8 | (v << 2 | v >> 4);
        }
        out[i] = rgb;
    }
    return out;
}

}  // namespace zo63
