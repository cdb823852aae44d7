/*
 * Builds the two default DAC tables of 256 entries, each entry three 6-bit components, once per
 * process in function-local statics. The EGA table comes straight from the bits of each colour
 * number. The VGA table copies the 16 EGA colours that the attribute map selects, then adds a grey
 * ramp and nine blocks of hues that hue_block fills from five levels each.
 */
#include "platform/vga_palettes.h"

namespace zo63 {
namespace {

// EGA colour n: bits 0-2 are blue, green, red at 2/3 intensity, bits 3-5 the
// same at 1/3.
std::array<uint8_t, 768> make_ega() {
    std::array<uint8_t, 768> dac{};
    for (int n = 0; n < 64; ++n) {
        for (int c = 0; c < 3; ++c) {
            int bit = 2 - c;  // red is bit 2, green bit 1, blue bit 0
            // For n=0x3F every component is 42+21 = 63. For n=0x14, red (bit 2) gives 42 and
            // green's low-intensity bit (bit 4) gives 21, so the colour is 42, 21, 0.
            dac[n * 3 + c] = static_cast<uint8_t>(((n >> bit) & 1) * 42 + ((n >> (bit + 3)) & 1) * 21);
        }
    }
    return dac;
}

// One block of 24 hues going round the colour wheel from blue, with five
// component levels from the block's minimum to its maximum.
void hue_block(std::array<uint8_t, 768>& dac, int first, const std::array<uint8_t, 5>& level) {
    for (int i = 0; i < 24; ++i) {
        // The 24 hues are six sixths of four steps each. Within a sixth one component climbs
        // through level[0..3] or falls through level[4..1] while the other two sit at the
        // extremes. For example, i=5 is sixth 1, step 1, so blue = level[3].
        int step = i % 4;
        uint8_t rising = level[step], falling = level[step == 0 ? 4 : 4 - step];
        uint8_t low = level[0], high = level[4];
        uint8_t r, g, b;
        switch (i / 4) {
            case 0:
                r = rising, g = low, b = high;
                break;
            case 1:
                r = high, g = low, b = falling;
                break;
            case 2:
                r = high, g = rising, b = low;
                break;
            case 3:
                r = falling, g = high, b = low;
                break;
            case 4:
                r = low, g = high, b = rising;
                break;
            default:
                r = low, g = falling, b = high;
                break;
        }
        uint8_t* e = &dac[(first + i) * 3];
        e[0] = r, e[1] = g, e[2] = b;
    }
}

std::array<uint8_t, 768> make_vga() {
    std::array<uint8_t, 768> dac{};
    const auto& ega = ega_default_dac();
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 3; ++k) dac[c * 3 + k] = ega[ATTRIBUTE_MAP[c] * 3 + k];
    static constexpr std::array<uint8_t, 16> GREYS = {0,  5,  8,  11, 14, 17, 20, 24,
                                                      28, 32, 36, 40, 45, 50, 56, 63};
    // Entries 16 to 31 are greys, with all three components equal to GREYS[i].
    for (int i = 0; i < 16; ++i) dac[(16 + i) * 3] = dac[(16 + i) * 3 + 1] = dac[(16 + i) * 3 + 2] = GREYS[i];
    static constexpr std::array<std::array<uint8_t, 5>, 9> LEVELS = {{
        {0, 16, 31, 47, 63},
        {31, 39, 47, 55, 63},
        {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},
        {14, 17, 21, 24, 28},
        {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},
        {8, 10, 12, 14, 16},
        {11, 12, 13, 15, 16},
    }};
    // The blocks start at entries 32, 56, ... 224, so the last one ends at 247 and entries 248 to
    // 255 stay zero from the initialiser.
    for (int block = 0; block < 9; ++block) hue_block(dac, 32 + block * 24, LEVELS[block]);
    return dac;
}

}  // namespace

const std::array<uint8_t, 768>& ega_default_dac() {
    static const std::array<uint8_t, 768> dac = make_ega();
    return dac;
}

const std::array<uint8_t, 768>& vga_default_dac() {
    static const std::array<uint8_t, 768> dac = make_vga();
    return dac;
}

}  // namespace zo63
