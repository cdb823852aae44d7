#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zo63 {

// The default title palette: DAC entries 0..5 of the first-run title screen.
inline constexpr std::array<uint8_t, 18> DEFAULT_TITLE_PALETTE = {51, 51, 51, 41, 28, 23, 0,  0,  0,
                                                                  39, 54, 42, 16, 16, 16, 32, 32, 32};

// One entry of the menu palette set apart from the background's palette.
struct PaletteOverride {
    int index = 0;
    std::array<uint8_t, 3> rgb{};  // 6-bit values
};

// issue.txt: "key = value" lines, '#' comments.
//   name = Vexmorandil #63
//   title_palette = 51 51 51, 41 28 23, 0 0 0, 39 54 42, 16 16 16, 32 32 32
//   menu_palette_set = 46: 6 6 6          (may repeat)
struct IssueSettings {
    std::string name;
    std::array<uint8_t, 18> title_palette = DEFAULT_TITLE_PALETTE;
    std::vector<PaletteOverride> menu_palette_set;
};

IssueSettings parse_issue_settings(std::string_view text, const std::string& file);
std::string format_issue_settings(const IssueSettings& settings);

// pointers.txt: the four 16x16 pointer images as character grids.
//   legend C XX       the character C stands for colour index XX (hex; 00 transparent)
//   image NAME        then 16 rows of 16 legend characters, top row first
// The images are arrow, prev, next and disk.
std::array<std::array<uint8_t, 256>, 4> parse_pointers(std::string_view text, const std::string& file);
std::string format_pointers(const std::array<std::array<uint8_t, 256>, 4>& images);

}  // namespace zo63
