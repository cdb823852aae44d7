#pragma once

#include <cstddef>
#include <cstdint>

#include "content/archive.h"

namespace zo63 {

inline constexpr size_t PLANE_SIZE = 38400;  // 80 bytes x 480 rows of one bit plane

// Fills the four bit planes of the 16-colour screen in turn: 38,400 bytes to
// plane 0, then the map mask moves on to plane 1, and so on. Bytes past the
// fourth plane select no plane (the mask moves past plane 3) and draw nothing.
class PlanarTitleSink {
public:
    explicit PlanarTitleSink(Vga& vga);
    void operator()(const uint8_t* data, size_t count);
    int plane_switches() const { return plane_switches_; }

private:
    Vga& vga_;
    uint32_t plane_offset_ = 0;
    uint8_t plane_mask_ = 1;
    int plane_switches_ = 0;
};

// The first-run title: mode 12h, black palette, the planes of BLOCK_TITLE,
// then the title palette in DAC entries 0 to 5. A shorter block
// leaves the rest of its planes as the mode set left them.
UnpackResult show_title_picture(ContentArchive& archive);

}  // namespace zo63
