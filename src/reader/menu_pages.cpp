#include "reader/menu_pages.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "drawing/glyph.h"
#include "drawing/selection_bar.h"
#include "reader/button_bar.h"
#include "reader/pointer.h"
#include "reader/reader.h"
#include "reader/text_block.h"

namespace zo63 {

namespace {

constexpr uint8_t CR = 0x0D;
constexpr uint8_t NUL = 0x00;
constexpr int LINES_PER_PAGE = 2 * MENU_ROWS;
constexpr int HEADER_X = 260;
constexpr int SHADOW_OFFSET = 2;
constexpr std::string_view MENU_HEADER = "Vexmorandil #63       page";
constexpr std::array<uint8_t, 4> SCHEME_COLOURS = {0x04, 0x68, 0x8A, 0x4B};

void glyph(Reader& reader, uint8_t ch, uint8_t colour, int x, int y) {
    draw_glyph(reader.display, reader.issue.font, ch, colour, x, y);
}

uint8_t entry_type(const Reader& reader, size_t entry) {
    const auto& types = reader.issue.entry_types;
    return entry < types.size() ? types[entry] : uint8_t{ENTRY_NONE};
}

// Menu lines that lie on whole pages: the only ones a page shows.
size_t lines_on_pages(const Reader& reader) {
    return size_t{reader.menu.last_page + 1u} * LINES_PER_PAGE;
}

// Bar position of an entry: the column's bar x and the row's y.
void bar_position(uint16_t entry, int& x, int& y) {
    const int k = entry % LINES_PER_PAGE;
    x = k / MENU_ROWS ? RIGHT_BAR_X : LEFT_BAR_X;
    y = MENU_TOP + MENU_ROW_PITCH * (k % MENU_ROWS);
}

}  // namespace

uint8_t scheme_text_colour(uint8_t colour_scheme) {
    return SCHEME_COLOURS[(colour_scheme + 3u) % SCHEME_COLOURS.size()];
}

void advance_colour_scheme(Reader& reader) {
    MenuState& menu = reader.menu;
    menu.colour_scheme = static_cast<uint8_t>(menu.colour_scheme % 4 + 1);
    menu.text_colour = scheme_text_colour(menu.colour_scheme);
}

// Counts CR-terminated lines; every 20th starts a new column. The LF after a
// CR is skipped unseen. Only pairs of whole columns make pages.
void build_page_table(Reader& reader) {
    MenuState& menu = reader.menu;
    const auto& text = reader.issue.menu_text;
    menu.column_starts.assign(1, 0);
    int lines = 0;
    for (size_t at = 0; at < text.size() && text[at] != NUL; ++at) {
        if (text[at] != CR) continue;
        ++at;  // the LF
        if (++lines < MENU_ROWS) continue;
        lines = 0;
        menu.column_starts.push_back(static_cast<uint32_t>(std::min(at + 1, text.size())));
    }
    const size_t columns = menu.column_starts.size() - 1;
    const size_t pages = std::clamp<size_t>(columns / 2, 1, MAX_MENU_PAGES);
    menu.last_page = static_cast<uint8_t>(pages - 1);
}

void draw_page_header(Reader& reader) {
    draw_plain(reader, MENU_HEADER, HEADER_X, HEADER_Y);
    draw_page_numbers(reader, reader.menu.current_page, reader.menu.last_page);
}

// Both columns of current_page: each character with its shadow, headings
// from an ABh marker to the line's end, pictures where an FDh marker stands.
void draw_menu_page(Reader& reader) {
    draw_page_header(reader);
    const MenuState& menu = reader.menu;
    const size_t column = size_t{menu.current_page} * 2;
    if (menu.current_page > menu.last_page || column >= menu.column_starts.size()) return;
    const std::span<const uint8_t> text(reader.issue.menu_text);
    size_t at = menu.column_starts[column];
    int x = LEFT_TEXT_X, y = MENU_TOP, rows = 0, left = LEFT_TEXT_X;
    uint8_t colour = menu.text_colour;
    while (at < text.size() && text[at] != NUL) {
        const uint8_t ch = text[at++];
        if (ch == MARK_HEADING) {
            colour = HEADING_COLOUR;
        } else if (ch == MARK_PICTURE) {
            at = draw_named_cel(reader, text, at, x, y);
        } else if (ch == CR) {
            ++at;  // the LF
            colour = menu.text_colour;
            y += MENU_ROW_PITCH;
            if (++rows == MENU_ROWS) {
                if (left == RIGHT_TEXT_X) return;
                rows = 0, y = MENU_TOP, left = RIGHT_TEXT_X;
            }
            x = left;
        } else {
            glyph(reader, ch, SHADOW_COLOUR, x + SHADOW_OFFSET, y + SHADOW_OFFSET);
            glyph(reader, ch, colour, x, y);
            x += MENU_CELL;
        }
    }
}

// Searches forward from the page's first line, but only over lines that
// have a type and lie on a whole page; a page without entries gives its
// first line.
uint16_t first_entry_of_page(const Reader& reader, uint8_t page) {
    const size_t first = size_t{page} * LINES_PER_PAGE;
    const size_t limit = std::min(reader.issue.entry_types.size(), lines_on_pages(reader));
    for (size_t entry = first; entry < limit; ++entry)
        if (entry_type(reader, entry) != ENTRY_NONE) return static_cast<uint16_t>(entry);
    return static_cast<uint16_t>(first);
}

// Switches to the entry's page first when it is not on screen; an entry
// beyond the last page is taken back to the last page's first entry.
void show_highlight(Reader& reader) {
    MenuState& menu = reader.menu;
    if (menu.current_entry / LINES_PER_PAGE > menu.last_page)
        menu.current_entry = first_entry_of_page(reader, menu.last_page);
    const uint8_t page = static_cast<uint8_t>(menu.current_entry / LINES_PER_PAGE);
    if (page != menu.current_page) {
        menu.current_page = page;
        reader.store.restore_menu_area();
        draw_menu_page(reader);
        save_under_pointer(reader);
        update_page_buttons(reader);
        if (entry_type(reader, menu.current_entry) == ENTRY_NONE)
            menu.current_entry = first_entry_of_page(reader, page);
    }
    int x = 0, y = 0;
    bar_position(menu.current_entry, x, y);
    menu.highlight_column = static_cast<uint16_t>(x);
    menu.highlight_y = y;
    menu.highlight_shown = true;
    highlight_bar(reader.display, x, y, HIGHLIGHT_WIDTH, menu.highlight_save, menu.text_colour);
}

// Puts back the block under the bar where show_highlight drew it (the bar of
// current_entry, as callers hide before they change the entry).
void hide_highlight(Reader& reader) {
    const MenuState& menu = reader.menu;
    if (!menu.highlight_shown) return;
    restore_bar(reader.display, menu.highlight_column, menu.highlight_y, HIGHLIGHT_WIDTH,
                menu.highlight_save);
}

}  // namespace zo63
