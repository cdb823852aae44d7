#pragma once

#include <cstddef>
#include <cstdint>

namespace zo63 {

class Reader;

// Hit regions of the menu (bounds: lower exclusive, upper inclusive).
inline constexpr int LIST_BAND_TOP = 100;       // 100 < y
inline constexpr int LIST_BAND_BOTTOM = 400;    // y <= 400: rows 0..18 in main mode
inline constexpr int SAVE_BAND_BOTTOM = 415;    // y <= 415: rows 0..19 in save mode
inline constexpr int PREV_EDGE_X = 10;          // x <= 10
inline constexpr int NEXT_EDGE_X = 620;         // x >= 620
inline constexpr int CLICK_COLUMN_SPLIT = 330;  // right column when x > 330
inline constexpr uint16_t RIGHT_BUTTON_ALONE = 2;

// The menu screen's loop; leaves only through shut_down.
[[noreturn]] void run_menu(Reader& reader);
// Save mode: clicked entries are written to numbered files until SAVE is
// pressed again.
void run_save_mode(Reader& reader);
// The first entry of current_page becomes current_entry under the bar.
void select_first_entry(Reader& reader);

// The type of a menu line that a page shows; 0 for a line past the whole
// pages or past the entry table.
uint8_t menu_entry_type(const Reader& reader, size_t entry);
// The entry a click at (x, y) in the list band hits on current_page.
uint16_t clicked_entry(const Reader& reader, int x, int y);
// The highlight moves to `entry`: hide, change, show, then the pointer is refreshed.
void move_highlight(Reader& reader, uint16_t entry);
// The program ends through shut_down when the window is closed.
void shut_down_on_quit(Reader& reader);

}  // namespace zo63
