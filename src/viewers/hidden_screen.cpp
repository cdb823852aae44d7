/*
 * Shows the issue's stored text screen on F10 and then puts the graphical screen back. The view
 * reads hidden while the text page is up and is restored before rebuild_screen. rebuild_screen
 * sets 640x480 and redraws behind a dark display: the article page or the menu page (chosen by
 * in_article), then the pointer's save-under block. The mouse ranges and speed are set last, after
 * the mode change.
 */
#include "viewers/hidden_screen.h"

#include <algorithm>

#include "reader/menu_pages.h"
#include "reader/pointer.h"
#include "reader/reader.h"
#include "viewers/article_viewer.h"

namespace zo63 {

namespace {

constexpr uint8_t TEXT_MODE = 0x03;
constexpr int HIDDEN_CURSOR_ROW = 75;  // below the 25 rows: no cursor shows
constexpr int HIDDEN_CURSOR_COLUMN = 23;

void rebuild_screen(Reader& reader) {
    DisplayDriver& display = reader.display;
    display.set_video_mode(ModeType::mode_640x480);
    display.screen_off();
    reader.store.restore_menu_screen(reader.issue.menu_palette);
    if (reader.article.in_article) {
        draw_article_page(reader);
    } else {
        draw_menu_page(reader);
        show_highlight(reader);
    }
    save_under_pointer(reader);
    erase_pointer(reader);
    display.screen_on();
}

}  // namespace

void show_panic_screen(Reader& reader) {
    const View left = reader.view;
    reader.view = View::hidden;
    Vga& vga = reader.machine.vga;
    reader.display.set_bios_mode(TEXT_MODE);
    // The stored screen is copied byte for byte into the text page; the key that ends it is read
    // and thrown away.
    std::copy(reader.issue.panic_screen.begin(), reader.issue.panic_screen.end(), vga.text_page());
    vga.set_cursor(HIDDEN_CURSOR_ROW, HIDDEN_CURSOR_COLUMN);
    reader.machine.read_key();
    reader.view = left;
    rebuild_screen(reader);
    set_mouse_ranges_and_speed(reader);
}

}  // namespace zo63
