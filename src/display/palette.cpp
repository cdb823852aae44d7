/*
 * Dims a palette one step, leaving components below 2 unchanged.
 */
#include "display/palette.h"

namespace zo63 {

void fade_step(Palette& palette) {
    for (uint8_t& v : palette) {
        if (v >= FADE_DECREMENT) v -= FADE_DECREMENT;
    }
}

}  // namespace zo63
