#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "issue/issue.h"
#include "packer/pcx.h"
#include "packer/png_io.h"

namespace zo63 {

// One image of the button bar: its file stem, size and place on the bar.
struct ButtonLayout {
    const char* file;  // buttons/<file>.png
    int width;
    int x;
};
inline constexpr int BUTTON_HEIGHT = 35;
inline constexpr int BUTTON_Y = 429;
// The 14 records in ButtonBar order: each button normal, then pressed.
inline constexpr ButtonLayout BUTTON_IMAGES[14] = {
    {"prev", 35, 62},   {"prev_pressed", 35, 62},   {"color", 73, 499}, {"color_pressed", 73, 499},
    {"dos", 52, 424},   {"dos_pressed", 52, 424},   {"up", 35, 203},    {"up_pressed", 35, 203},
    {"next", 36, 138},  {"next_pressed", 36, 138},  {"save", 62, 338},  {"save_pressed", 62, 338},
    {"music", 35, 271}, {"music_pressed", 35, 271},
};

// A full-screen picture as a PCX file: 640x480, or 320x200 when allowed.
std::vector<uint8_t> picture_to_pcx(const PngImage& image, const std::string& name, bool allow_low_res);

// The menu palette: the background's 8-bit palette shifted to 6 bits.
std::array<uint8_t, 768> palette_to_dac(const std::array<uint8_t, 768>& palette8);

// A CEL record in the menu palette: index 0 transparent, opaque pixels 1..255.
std::vector<uint8_t> png_to_cel(const PngImage& image, const std::array<uint8_t, 768>& menu_palette);

// A button record in the menu palette, every index usable (buttons are copied opaque).
std::vector<uint8_t> png_to_button(const PngImage& image, const ButtonLayout& layout,
                                   const std::array<uint8_t, 768>& menu_palette);

// The planar title picture: 640x480 mapped to colours 0..5 of the title palette.
std::vector<uint8_t> png_to_title(const PngImage& image, const std::array<uint8_t, 18>& title_palette);

// Checks a module: four-channel ProTracker layout, "M.K." at byte 1080.
void check_module(const std::vector<uint8_t>& module, const std::string& name);

}  // namespace zo63
