/*
 * Puts the machine's picture on the page's canvas, skipping work at two levels. An unchanged
 * visible state with the same DAC generation skips rendering, and a rendered frame equal to the
 * last one sent skips conversion and sending. The DAC-to-RGB table is copied only when the DAC
 * generation changes.
 */
#include "platform/web/web_canvas.h"

#include "platform/web/web_page.h"

namespace zo63 {

void CanvasView::show(const Vga& vga, uint64_t frame_number) {
    const uint64_t generation = vga.dac_generation();
    if (generation == shown_dac_generation_ && vga.visible_state_is(shown_state_, frame_number)) return;
    vga.visible_state(shown_state_, frame_number);
    shown_dac_generation_ = generation;
    if (generation != lut_generation_) {
        lut_ = vga.dac_rgb();
        lut_generation_ = generation;
    }
    vga.render(frame_, frame_number, lut_);
    // Different visible states can still render the same pixels, for instance a cursor moving
    // during its hidden phase.
    if (frame_.width == shown_width_ && frame_.pixels == shown_pixels_) return;
    shown_pixels_ = frame_.pixels;
    shown_width_ = frame_.width;
    // 0xRRGGBB to the canvas's R, G, B, A bytes.
    rgba_.resize(frame_.pixels.size() * 4);
    uint8_t* out = rgba_.data();
    for (uint32_t p : frame_.pixels) {
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
        *out++ = 0xFF;
    }
    page::present(rgba_.data(), frame_.width, frame_.height);
    ++sent_;
}

}  // namespace zo63
