#pragma once

#include <bit>
#include <cstdint>

#include "fonts/font_build.h"

namespace zo63::font_test {

// Ink of column `col` (0 = leftmost) in a row byte.
inline bool ink(uint8_t row, int col) {
    return row & (0x80 >> col);
}

// Number of separate runs of ink in a row byte (strokes crossing the row).
inline int ink_runs(uint8_t row) {
    return std::popcount(uint8_t(row & ~(row >> 1)));
}

// The column pattern of one side: bit r set if row r has ink in that column.
inline uint16_t column_bits(const Glyph& g, int col) {
    uint16_t bits = 0;
    for (int r = 0; r < GLYPH_HEIGHT; ++r)
        if (ink(g[r], col)) bits |= uint16_t(1u << r);
    return bits;
}

}  // namespace zo63::font_test
