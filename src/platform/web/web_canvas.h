#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/vga.h"

namespace zo63 {

// The display on the page's canvas. A frame whose visible state and DAC did
// not change since the last one shown is neither rendered nor sent, so an
// idle screen costs next to nothing.
class CanvasView {
public:
    // Shows what the display shows now (frame_number sets the text blink phase).
    void show(const Vga& vga, uint64_t frame_number);
    uint64_t frames_sent() const { return sent_; }

private:
    std::vector<uint8_t> shown_state_;
    uint64_t shown_dac_generation_ = ~uint64_t{0};
    uint64_t lut_generation_ = ~uint64_t{0};
    std::array<uint32_t, 256> lut_{};
    Frame frame_;
    std::vector<uint32_t> shown_pixels_;
    int shown_width_ = 0;
    std::vector<uint8_t> rgba_;
    uint64_t sent_ = 0;
};

}  // namespace zo63
