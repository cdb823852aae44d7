#pragma once

#include <cstdint>

namespace zo63 {

class Reader;

// Article layout: 20 lines a page from (10, 100) at a 15-pixel pitch.
inline constexpr int ARTICLE_TEXT_X = 10;
inline constexpr int ARTICLE_TEXT_Y = 100;
// Mouse regions of the viewer (the edges take 100 <= y <= 400, both inclusive).
inline constexpr int ARTICLE_EDGE_TOP = 100;
inline constexpr int ARTICLE_UPPER_BOTTOM = 400;

// Shows the article of `entry` page by page in the list area until the user
// goes back to the menu (Esc, a right click in the upper screen, BUTTON_UP);
// BUTTON_DOS ends the program.
void open_article(Reader& reader, uint16_t entry);
// The title, the page numbers and page article_page, then the type-ahead is emptied.
void draw_article_page(Reader& reader);

}  // namespace zo63
