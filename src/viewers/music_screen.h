#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The music box: a framed list of the two tunes and "no music" over
// the menu's background, with its own selection bar.

namespace zo63 {

class Reader;

inline constexpr int MUSIC_TEXT_X = 100;
inline constexpr int MUSIC_TEXT_Y = 100;
inline constexpr int MUSIC_LINE_PITCH = 15;
inline constexpr int MUSIC_BAR_X = 185;
inline constexpr int MUSIC_BAR_WIDTH = 270;
inline constexpr size_t MUSIC_BAR_SAVE_SIZE = 3780;  // 270 x 14
// The clickable choices: LEFT < x <= RIGHT, TOP < y <= BOTTOM.
inline constexpr int MUSIC_CHOICE_LEFT = 200, MUSIC_CHOICE_RIGHT = 470;
inline constexpr int MUSIC_CHOICE_TOP = 235, MUSIC_CHOICE_BOTTOM = 280;

// Shown instead of a choice when no music was asked for: code page 437
// ("á" A0h, "é" 82h) between the heading marks, NUL-terminated.
inline constexpr std::string_view MUSIC_REPROACH{
    "\xAB"
    "Minek v\xA0logatsz, ha nem k\x82rt\x82l zen\x82t ?!"
    "\xAC",
    42};
inline constexpr int MUSIC_REPROACH_X = 187;
inline constexpr int MUSIC_REPROACH_Y = 230;
inline constexpr int MUSIC_REPROACH_RETRACES = 20;
inline constexpr uint16_t MUSIC_REPROACH_WAIT = 1000;  // 7.53 to 8.00 seconds

// Runs the box until Esc, a right click or the note button; returns with the
// menu page, the page buttons and the highlight redrawn. The DOS button ends
// the program.
void run_music_screen(Reader& reader);

}  // namespace zo63
