#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "issue/issue.h"

// The marked-up text the menu page and the viewers draw: colour marks,
// pictures named in the text, the header line's page numbers and titles.

namespace zo63 {

class Reader;

inline constexpr uint8_t HEADING_COLOUR = 0x49;
inline constexpr uint8_t EMPHASIS_COLOUR = 0x53;
inline constexpr uint8_t MARK_HEADING = 0xAB;
inline constexpr uint8_t MARK_NORMAL = 0xAC;
inline constexpr uint8_t MARK_EMPHASIS = 0xAD;
inline constexpr uint8_t MARK_PICTURE = 0xFD;
inline constexpr int MENU_CELL = 9;   // a menu line's character pitch
inline constexpr int BLOCK_CELL = 8;  // a text block's character pitch
inline constexpr int HEADER_Y = 62;   // the header line with the page numbers

// Text in the current text colour, 8-pixel cells from (x, y), no shadow.
void draw_plain(Reader& reader, std::string_view text, int x, int y);
// "nn/mm" (page + 1 of last_page + 1) at the header line's page-number place.
void draw_page_numbers(Reader& reader, int page, int last_page);
void draw_article_page_numbers(Reader& reader);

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

}  // namespace zo63
