#include "reader/menu_loop.h"

#include <optional>

#include "content/export.h"
#include "reader/button_bar.h"
#include "reader/menu_keys.h"
#include "reader/menu_pages.h"
#include "reader/pointer.h"
#include "reader/reader.h"
#include "reader/shut_down.h"
#include "viewers/article_viewer.h"
#include "viewers/music_screen.h"
#include "viewers/picture_viewer.h"

namespace zo63 {

namespace {

constexpr size_t LINES_PER_PAGE = 2 * MENU_ROWS;

bool in_list_band(int y, int bottom) {
    return y > LIST_BAND_TOP && y <= bottom;
}

// The page a turn lands on: one step, or the end with the right button alone.
uint8_t turned_page(const PointerPoll& poll, uint8_t one_step, uint8_t far_end) {
    return poll.buttons == RIGHT_BUTTON_ALONE ? far_end : one_step;
}

// The edges of the list band: the page is changed before the repaint, the
// jump to the far end after it, as the loop always did.
void turn_by_edge(Reader& reader, const PointerPoll& poll) {
    MenuState& menu = reader.menu;
    const bool back = poll.x <= PREV_EDGE_X;
    if (back ? menu.current_page == 0 : menu.current_page == menu.last_page) return;
    menu.current_page = static_cast<uint8_t>(back ? menu.current_page - 1 : menu.current_page + 1);
    reader.store.restore_menu_area();
    menu.current_page = turned_page(poll, menu.current_page, back ? 0 : menu.last_page);
    save_under_pointer(reader);
    update_page_buttons(reader);
    draw_menu_page(reader);
    select_first_entry(reader);
}

// BUTTON_PREV / BUTTON_NEXT in the menu: the pressed look lasts while the
// mouse button is held and stays as the disabled look at the first or last page.
void turn_by_button(Reader& reader, Button button, const PointerPoll& poll) {
    MenuState& menu = reader.menu;
    press_button(reader, button, ButtonLook::pressed);
    const bool back = button == BUTTON_PREV;
    if (back ? menu.current_page == 0 : menu.current_page >= menu.last_page) return;
    menu.current_page = static_cast<uint8_t>(back ? menu.current_page - 1 : menu.current_page + 1);
    reader.store.restore_menu_area();
    menu.current_page = turned_page(poll, menu.current_page, back ? 0 : menu.last_page);
    update_page_buttons(reader);
    draw_menu_page(reader);
    select_first_entry(reader);
    save_under_pointer(reader);
}

void open_clicked_picture(Reader& reader, uint16_t entry) {
    open_picture(reader, entry);
    show_highlight(reader);
    refresh_pointer(reader);
    update_page_buttons(reader);
}

void open_clicked_article(Reader& reader, uint16_t entry) {
    reader.store.restore_menu_area();
    save_under_pointer(reader);
    open_article(reader, entry);
    save_under_pointer(reader);
    reader.store.restore_menu_area();
    draw_menu_page(reader);
    save_under_pointer(reader);
    show_highlight(reader);
    refresh_pointer(reader);
    update_page_buttons(reader);
}

// A click on a line: the highlight goes there and the entry opens. Lines
// without a type are ignored.
void click_entry(Reader& reader, const PointerPoll& poll) {
    const uint16_t entry = clicked_entry(reader, poll.x, poll.y);
    const uint8_t type = menu_entry_type(reader, entry);
    if (type == ENTRY_NONE) return;
    move_highlight(reader, entry);
    if (type == ENTRY_PICTURE)
        open_clicked_picture(reader, entry);
    else
        open_clicked_article(reader, entry);
}

void click_list(Reader& reader, const PointerPoll& poll) {
    if (poll.x <= PREV_EDGE_X || poll.x >= NEXT_EDGE_X)
        turn_by_edge(reader, poll);
    else
        click_entry(reader, poll);
}

// Pressed look while held, then the normal look: the action starts on release.
void press_and_release(Reader& reader, Button button) {
    press_button(reader, button, ButtonLook::pressed);
    press_button(reader, button, ButtonLook::normal);
}

void next_colour(Reader& reader) {
    advance_colour_scheme(reader);
    reader.store.restore_menu_area();
    draw_menu_page(reader);
    show_highlight(reader);
}

void click_menu_button(Reader& reader, Button button, const PointerPoll& poll) {
    switch (button) {
        case BUTTON_PREV:
        case BUTTON_NEXT:
            turn_by_button(reader, button, poll);
            return;
        case BUTTON_DOS:
            press_and_release(reader, button);
            shut_down(reader);
        case BUTTON_SAVE:
            press_and_release(reader, button);
            hide_highlight(reader);
            run_save_mode(reader);
            return;
        case BUTTON_UP:
            press_and_release(reader, button);
            return;
        case BUTTON_MUSIC:
            press_and_release(reader, button);
            run_music_screen(reader);
            return;
        case BUTTON_COLOR:
            press_and_release(reader, button);
            next_colour(reader);
            return;
    }
}

// One pass of the main loop: one key, one pointer poll (which waits for the
// retrace), then the click if a mouse button is down.
void menu_pass(Reader& reader) {
    handle_menu_key(reader);
    const PointerPoll poll = poll_menu_pointer(reader);
    if (poll.buttons == 0) return;
    if (in_list_band(poll.y, LIST_BAND_BOTTOM)) {
        click_list(reader, poll);
    } else if (const std::optional<Button> button = button_at(poll.x, poll.y)) {
        click_menu_button(reader, *button, poll);
    }
}

// Save mode's page buttons: the buttons are redrawn before the repaint.
void save_turn(Reader& reader, Button button, const PointerPoll& poll) {
    MenuState& menu = reader.menu;
    press_button(reader, button, ButtonLook::pressed);
    const bool back = button == BUTTON_PREV;
    if (back ? menu.current_page == 0 : menu.current_page >= menu.last_page) return;
    const uint8_t step = static_cast<uint8_t>(back ? menu.current_page - 1 : menu.current_page + 1);
    menu.current_page = turned_page(poll, step, back ? 0 : menu.last_page);
    update_page_buttons(reader);
    reader.store.restore_menu_area();
    draw_menu_page(reader);
    select_first_entry(reader);
    save_under_pointer(reader);
}

// A click on a line in save mode: the entry is highlighted and written out.
void save_entry(Reader& reader, const PointerPoll& poll) {
    const uint16_t entry = clicked_entry(reader, poll.x, poll.y);
    const uint8_t type = menu_entry_type(reader, entry);
    if (type == ENTRY_NONE) return;
    move_highlight(reader, entry);
    if (type == ENTRY_PICTURE)
        export_picture(reader.archive, entry);
    else
        export_article(reader.archive, entry);
}

// Returns false when SAVE is pressed again.
bool save_button(Reader& reader, Button button, const PointerPoll& poll) {
    switch (button) {
        case BUTTON_PREV:
        case BUTTON_NEXT:
            save_turn(reader, button, poll);
            return true;
        case BUTTON_DOS:
            press_and_release(reader, button);
            shut_down(reader);
        case BUTTON_SAVE:
            press_and_release(reader, button);
            hide_highlight(reader);
            select_first_entry(reader);
            return false;
        default:
            return true;  // UP, MUSIC and COLOR do nothing here, not even their look
    }
}

bool save_pass(Reader& reader) {
    handle_menu_key(reader);
    const PointerPoll poll = poll_save_pointer(reader);
    if (poll.buttons == 0) return true;
    if (in_list_band(poll.y, SAVE_BAND_BOTTOM)) {
        save_entry(reader, poll);
        return true;
    }
    if (const std::optional<Button> button = button_at(poll.x, poll.y))
        return save_button(reader, *button, poll);
    return true;
}

}  // namespace

uint8_t menu_entry_type(const Reader& reader, size_t entry) {
    const auto& types = reader.issue.entry_types;
    const size_t shown = (size_t{reader.menu.last_page} + 1) * LINES_PER_PAGE;
    return entry < types.size() && entry < shown ? types[entry] : uint8_t{ENTRY_NONE};
}

uint16_t clicked_entry(const Reader& reader, int x, int y) {
    const int row = (y - MENU_TOP) / MENU_ROW_PITCH;
    const size_t entry = size_t{reader.menu.current_page} * LINES_PER_PAGE + static_cast<size_t>(row) +
                         (x > CLICK_COLUMN_SPLIT ? MENU_ROWS : 0);
    return static_cast<uint16_t>(entry);
}

void move_highlight(Reader& reader, uint16_t entry) {
    erase_pointer(reader);
    hide_highlight(reader);
    reader.menu.current_entry = entry;
    show_highlight(reader);
    refresh_pointer(reader);
}

void shut_down_on_quit(Reader& reader) {
    reader.machine.set_quit_handler([&reader] { shut_down(reader); });
}

void select_first_entry(Reader& reader) {
    reader.menu.current_entry = first_entry_of_page(reader, reader.menu.current_page);
    show_highlight(reader);
    save_under_pointer(reader);
}

void run_menu(Reader& reader) {
    shut_down_on_quit(reader);
    reader.view = View::menu;
    build_page_table(reader);
    reader.menu.current_page = 0;
    update_page_buttons(reader);
    draw_menu_page(reader);
    select_first_entry(reader);
    reader.display.screen_on();
    for (;;) menu_pass(reader);
}

void run_save_mode(Reader& reader) {
    reader.view = View::save;
    select_first_entry(reader);
    while (save_pass(reader)) {
    }
    reader.view = View::menu;
}

}  // namespace zo63
