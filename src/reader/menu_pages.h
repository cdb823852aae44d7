#pragma once

#include <cstddef>
#include <cstdint>

#include "reader/text_block.h"

// The table of contents cut into pages and drawn: header, page numbers, two
// columns of shadowed text with headings and small pictures, the highlight
// bar.

namespace zo63 {

class Reader;

inline constexpr int MENU_ROWS = 20;
inline constexpr int MENU_TOP = 100;
inline constexpr int MENU_ROW_PITCH = 16;
inline constexpr int LEFT_TEXT_X = 20;
inline constexpr int RIGHT_TEXT_X = 330;
inline constexpr int LEFT_BAR_X = 10;
inline constexpr int RIGHT_BAR_X = 320;
inline constexpr int HIGHLIGHT_WIDTH = 300;
inline constexpr size_t MAX_MENU_PAGES = 64;  // the page fields once held 4 x the page number

// The text colour of each step 1..4 of the COLOR cycle.
uint8_t scheme_text_colour(uint8_t colour_scheme);
// colour_scheme one step on (4 wraps to 1) and text_colour with it.
void advance_colour_scheme(Reader& reader);

void build_page_table(Reader& reader);
void draw_menu_page(Reader& reader);
void draw_page_header(Reader& reader);
void show_highlight(Reader& reader);
void hide_highlight(Reader& reader);
// The lowest line from 40 x page on with a non-zero type (may run past the page).
uint16_t first_entry_of_page(const Reader& reader, uint8_t page);

}  // namespace zo63
