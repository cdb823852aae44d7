#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "issue/issue.h"
#include "reader/button_bar.h"
#include "reader/reader_fixture.h"

// Checks on a captured 640x480 screen of the fixture menu.

namespace zo63::testing {

// Every set bit of the glyph of `ch` at (x, y) has `colour`.
inline bool glyph_drawn(const std::vector<uint8_t>& screen, const Issue& issue, uint8_t ch, int x, int y,
                        uint8_t colour) {
    for (int row = 0; row < 16; ++row)
        for (int bit = 0; bit < 8; ++bit)
            if ((issue.font[ch * 16 + row] >> (7 - bit) & 1) &&
                screen.at(size_t(y + row) * 640 + x + bit) != colour)
                return false;
    return true;
}

// Characters drawn in `step`-pixel cells from (x, y).
inline bool text_drawn(const std::vector<uint8_t>& screen, const Issue& issue, std::string_view text, int x,
                       int y, uint8_t colour, int step = 8) {
    for (char ch : text) {
        if (!glyph_drawn(screen, issue, static_cast<uint8_t>(ch), x, y, colour)) return false;
        x += step;
    }
    return true;
}

// The colour a button image shows (the fixture fills record r with 0x90 + r).
inline uint8_t button_colour(Button button, ButtonLook look) {
    return static_cast<uint8_t>(FIXTURE_BUTTON_COLOUR + button_record_index(button, look));
}

// The screen pixel inside a button's image.
inline uint8_t button_pixel(const std::vector<uint8_t>& screen, Button button) {
    return screen.at(size_t(445) * 640 + button_left_x(button) + 5);
}

// Whether any pixel of a rectangle holds `colour`.
inline bool has_colour(const std::vector<uint8_t>& screen, int x, int y, int w, int h, uint8_t colour) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            if (screen.at(size_t(row) * 640 + col) == colour) return true;
    return false;
}

}  // namespace zo63::testing
