/*
 * Turns one key from the DOS-style input into a highlight move, a page turn, a tune change, the
 * panic screen, opening an entry or shutting down. Entries are numbered across pages, two columns
 * of MENU_ROWS lines per page. The arrow searches stay within a column unless a key runs out of a
 * page, and then show_page redraws it. handle_menu_key reads at most one key and then empties the
 * type-ahead, so held keys do not pile up.
 */
#include "reader/menu_keys.h"

#include <optional>

#include "music/music.h"
#include "platform/keyboard.h"
#include "reader/button_bar.h"
#include "reader/menu_loop.h"
#include "reader/menu_pages.h"
#include "reader/pointer.h"
#include "reader/reader.h"
#include "reader/shut_down.h"
#include "viewers/article_viewer.h"
#include "viewers/hidden_screen.h"
#include "viewers/picture_viewer.h"

namespace zo63 {

namespace {

constexpr int LAST_ROW = MENU_ROWS - 1;

// With 20 rows, entry 47 is row 7 of the column that starts at 40.
int row_of(int entry) {
    return entry % MENU_ROWS;
}
int column_start(int entry) {
    return entry - row_of(entry);
}
bool has_type(const Reader& reader, int entry) {
    // The entry >= 0 test lets callers pass entry - 1 or entry - 20 below zero; menu_entry_type
    // reports ENTRY_NONE past the entry list or past the last page.
    return entry >= 0 && menu_entry_type(reader, entry) != ENTRY_NONE;
}

// The first (or last) line with a type among the 20 lines of a column.
std::optional<int> first_in_column(const Reader& reader, int start) {
    for (int row = 0; row < MENU_ROWS; ++row)
        if (has_type(reader, start + row)) return start + row;
    return std::nullopt;
}

std::optional<int> last_in_column(const Reader& reader, int start) {
    for (int row = LAST_ROW; row >= 0; --row)
        if (has_type(reader, start + row)) return start + row;
    return std::nullopt;
}

void move_to(Reader& reader, int entry) {
    move_highlight(reader, static_cast<uint16_t>(entry));
}

// Home, End and the column keys that run out of a page: the page is drawn
// afresh and opens at its first entry.
void show_page(Reader& reader, uint8_t page) {
    // current_page is set first because update_page_buttons and select_first_entry read it.
    reader.menu.current_page = page;
    hide_highlight(reader);
    reader.store.restore_menu_area();
    draw_menu_page(reader);
    update_page_buttons(reader);
    select_first_entry(reader);
}

void key_up(Reader& reader) {
    const int entry = reader.menu.current_entry;
    if (entry == 0) return;
    if (has_type(reader, entry - 1)) return move_to(reader, entry - 1);
    for (int line = entry - 2; line >= 0; --line) {
        if (!has_type(reader, line)) continue;
        if (entry - line <= row_of(entry)) move_to(reader, line);
        return;
    }
}

// Entry 19 is the row the key stops at, as it always was; further down the
// search stays within the column.
void key_down(Reader& reader) {
    const int entry = reader.menu.current_entry;
    const int lines = static_cast<int>(reader.issue.entry_count());
    if (entry == LAST_ROW) return;
    if (has_type(reader, entry + 1)) return move_to(reader, entry + 1);
    for (int line = entry + 2; line < lines; ++line) {
        if (!has_type(reader, line)) continue;
        if (row_of(entry) + (line - entry) <= LAST_ROW) move_to(reader, line);
        return;
    }
}

void key_right(Reader& reader) {
    const MenuState& menu = reader.menu;
    const int entry = menu.current_entry;
    const bool on_last_page = menu.current_page == menu.last_page;
    if (menu.highlight_column == RIGHT_BAR_X) {
        // In the right column, entry + MENU_ROWS is the same row in the next page's left column,
        // for example 35 to 55.
        if (!on_last_page) move_to(reader, entry + MENU_ROWS);
        return;
    }
    if (has_type(reader, entry + MENU_ROWS)) return move_to(reader, entry + MENU_ROWS);
    // With no line beside the entry, the first typed line of the next column is taken; with none
    // there, the next page opens.
    if (const auto first = first_in_column(reader, column_start(entry) + MENU_ROWS))
        return move_to(reader, *first);
    if (!on_last_page) show_page(reader, static_cast<uint8_t>(menu.current_page + 1));
}

// Entry 20 does not step back to line 0, as it never did.
void key_left(Reader& reader) {
    const MenuState& menu = reader.menu;
    const int entry = menu.current_entry;
    const bool on_first_page = menu.current_page == 0;
    if (menu.highlight_column == LEFT_BAR_X) {
        if (!on_first_page) move_to(reader, entry - MENU_ROWS);
        return;
    }
    if (has_type(reader, entry - MENU_ROWS)) {
        if (entry != MENU_ROWS) move_to(reader, entry - MENU_ROWS);
        return;
    }
    // For entries 0 to 19 the start is negative, so has_type rejects every line, and on page 0
    // nothing else happens.
    if (const auto first = first_in_column(reader, column_start(entry) - MENU_ROWS))
        return move_to(reader, *first);
    if (!on_first_page) show_page(reader, static_cast<uint8_t>(menu.current_page - 1));
}

void key_home(Reader& reader) {
    if (reader.menu.current_page != 0) show_page(reader, 0);
}

void key_end(Reader& reader) {
    if (reader.menu.current_page != reader.menu.last_page) show_page(reader, reader.menu.last_page);
}

void key_column_end(Reader& reader, bool top) {
    const int entry = reader.menu.current_entry;
    const int start = column_start(entry);
    const auto target = top ? first_in_column(reader, start) : last_in_column(reader, start);
    // Nothing moves when the column has no typed line or the target is already current.
    if (target && *target != entry) move_to(reader, *target);
}

void key_tune(Reader& reader, uint8_t tune) {
    if (!reader.music.music_enabled) return;
    // The choice is stored before the switch; with music off, the key is ignored entirely.
    reader.music.selected_tune = tune;
    switch_tune(reader.music, reader.machine, tune);
}

void key_silence(Reader& reader) {
    if (reader.music.music_playing) silence_music(reader.music, reader.machine);
}

void act_on_extended(Reader& reader, uint8_t code) {
    switch (code) {
        case scan::F1:
            return key_tune(reader, 0);
        case scan::F2:
            return key_tune(reader, 1);
        case scan::F3:
            return key_silence(reader);
        case scan::F10:
            return show_panic_screen(reader);
        case scan::UP:
            return key_up(reader);
        case scan::DOWN:
            return key_down(reader);
        case scan::LEFT:
            return key_left(reader);
        case scan::RIGHT:
            return key_right(reader);
        case scan::HOME:
            return key_home(reader);
        case scan::END:
            return key_end(reader);
        case scan::PAGE_UP:
            return key_column_end(reader, true);
        case scan::PAGE_DOWN:
            return key_column_end(reader, false);
        default:
            return;
    }
}

void act_on_key(Reader& reader, const MenuKey& key) {
    if (key.extended) return act_on_extended(reader, key.code);
    if (key.code == KEY_ENTER) open_current_entry(reader);
    if (key.code == KEY_ESC) shut_down(reader);
}

}  // namespace

MenuKey read_menu_key(Reader& reader) {
    const uint8_t first = reader.machine.read_char();
    // A nonzero first byte is a plain ASCII key; a 00h byte means the scan code follows as the
    // second read.
    if (first != 0) return {false, first};
    return {true, reader.machine.read_char()};
}

void handle_menu_key(Reader& reader) {
    reader.article.in_article = 0;
    if (reader.machine.key_waiting()) act_on_key(reader, read_menu_key(reader));
    reader.machine.flush_keyboard();
}

// A line without a type (a page that holds no entry) opens nothing.
void open_current_entry(Reader& reader) {
    const uint16_t entry = reader.menu.current_entry;
    const uint8_t type = menu_entry_type(reader, entry);
    if (type == ENTRY_NONE) return;
    if (type == ENTRY_PICTURE) {
        open_picture(reader, entry);
        show_highlight(reader);
        refresh_pointer(reader);
        update_page_buttons(reader);
        return;
    }
    // An article takes over the menu area, so the pointer is erased around each restore, and the
    // page, the highlight and the page buttons are redrawn after open_article returns. A picture
    // leaves the page drawn and only restores the highlight, the pointer and the buttons.
    erase_pointer(reader);
    reader.store.restore_menu_area();
    refresh_pointer(reader);
    open_article(reader, entry);
    erase_pointer(reader);
    reader.store.restore_menu_area();
    draw_menu_page(reader);
    show_highlight(reader);
    refresh_pointer(reader);
    update_page_buttons(reader);
}

}  // namespace zo63
