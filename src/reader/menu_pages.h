#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "issue/issue.h"

// The table of contents cut into pages and drawn: header, page numbers, two
// columns of shadowed text with headings and small pictures, the highlight
// bar; and the marked-up text block the viewers share.

namespace zo63 {

class Reader;

inline constexpr uint8_t HEADING_COLOUR = 0x49;
inline constexpr uint8_t EMPHASIS_COLOUR = 0x53;
inline constexpr uint8_t MARK_HEADING = 0xAB;
inline constexpr uint8_t MARK_NORMAL = 0xAC;
inline constexpr uint8_t MARK_EMPHASIS = 0xAD;
inline constexpr uint8_t MARK_PICTURE = 0xFD;
inline constexpr int MENU_ROWS = 20;
inline constexpr int MENU_TOP = 100;
inline constexpr int MENU_ROW_PITCH = 16;
inline constexpr int MENU_CELL = 9;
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

// A CEL name in a text: the directory record (none when the name is missing)
// and the text position after the name, the dot and three characters.
struct CelLookup {
    const CelDirEntry* entry = nullptr;
    size_t next = 0;
};
CelLookup find_cel_entry(const Reader& reader, std::span<const uint8_t> text, size_t name_at);
// Draws the CEL named at text[name_at] with its top-left corner at (x, y);
// returns the text position after the name.
size_t draw_named_cel(Reader& reader, std::span<const uint8_t> text, size_t name_at, int x, int y);

// Marked-up text from text[from] at (x, y): 8-pixel cells, 15-pixel lines,
// at most 20 lines.
void draw_text_block(Reader& reader, std::span<const uint8_t> text, size_t from, int x, int y);
// Menu line `entry` as the article viewer's title (from x 125, y 62).
void draw_entry_title(Reader& reader, uint16_t entry);
void draw_article_page_numbers(Reader& reader);

}  // namespace zo63
