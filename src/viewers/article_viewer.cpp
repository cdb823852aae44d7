/*
 * Runs the article viewer. open_article loads an entry's text, draws its first page, then handles
 * one key or pointer event per pass until an action asks to go back. Page turns from the arrow
 * keys, Home/End, the screen edges and the PREV/NEXT buttons go through turn_target and redraw
 * over the restored menu area, with the button bar and pointer refreshed around the text. The
 * current page lives in reader.article and the page starts in reader.article_buffer, and
 * draw_article_page reads both.
 */
#include "viewers/article_viewer.h"

#include <optional>
#include <span>

#include "content/article.h"
#include "music/music.h"
#include "platform/keyboard.h"
#include "reader/button_bar.h"
#include "reader/menu_keys.h"
#include "reader/menu_loop.h"
#include "reader/menu_pages.h"
#include "reader/pointer.h"
#include "reader/reader.h"
#include "reader/shut_down.h"
#include "reader/text_block.h"
#include "viewers/hidden_screen.h"

namespace zo63 {

namespace {

enum class Next { stay, back };

uint8_t last_page(const Reader& reader) {
    return reader.article_buffer.article_last_page;
}

// A page turn: buttons, repaint, page, pointer.
void show_article_page(Reader& reader, uint8_t page) {
    reader.article.article_page = page;
    update_article_buttons(reader);
    reader.store.restore_menu_area();
    draw_article_page(reader);
    refresh_pointer(reader);
}

// The page one step back or on, or the far end with the right button alone;
// none when the turn is not possible.
std::optional<uint8_t> turn_target(const Reader& reader, bool back, uint16_t buttons) {
    const uint8_t page = reader.article.article_page;
    // With last page 4: page 2 turns on to 3 or back to 1, while page 4 going on or page 0 going
    // back gives none.
    if (back ? page == 0 : page >= last_page(reader)) return std::nullopt;
    // The right button alone jumps to the far end: from page 2, on goes to 4 and back goes to 0.
    if (buttons == RIGHT_BUTTON_ALONE) return back ? 0 : last_page(reader);
    return static_cast<uint8_t>(back ? page - 1 : page + 1);
}

void key_turn(Reader& reader, bool back) {
    // Keys pass 0 as the buttons, so they only ever step one page; a refused turn still refreshes
    // the buttons.
    if (const auto page = turn_target(reader, back, 0))
        show_article_page(reader, *page);
    else
        update_article_buttons(reader);
}

void key_tune(Reader& reader, uint8_t tune) {
    // F1 and F2 switch tunes only while music is on, whereas F3 silences regardless.
    if (reader.music.music_enabled) switch_tune(reader.music, reader.machine, tune);
}

Next act_on_extended(Reader& reader, uint8_t code) {
    const ArticleView& view = reader.article;
    switch (code) {
        case scan::RIGHT:
            key_turn(reader, false);
            break;
        case scan::LEFT:
            key_turn(reader, true);
            break;
        case scan::HOME:
            // On page 0 Home acts like a refused turn; End redraws only when a later page exists.
            if (view.article_page > 0)
                show_article_page(reader, 0);
            else
                update_article_buttons(reader);
            break;
        case scan::END:
            if (view.article_page < last_page(reader)) show_article_page(reader, last_page(reader));
            break;
        case scan::F1:
            key_tune(reader, 0);
            break;
        case scan::F2:
            key_tune(reader, 1);
            break;
        case scan::F3:
            silence_music(reader.music, reader.machine);
            break;
        case scan::F10:
            show_panic_screen(reader);
            break;
        default:
            break;
    }
    return Next::stay;
}

Next act_on_key(Reader& reader, const MenuKey& key) {
    if (key.extended) return act_on_extended(reader, key.code);
    if (key.code == KEY_ESC) {
        erase_pointer(reader);
        return Next::back;
    }
    // Any other plain key only refreshes the buttons.
    update_article_buttons(reader);
    return Next::stay;
}

// The screen edges turn without the buttons' press look.
void edge_turn(Reader& reader, bool back, uint16_t buttons) {
    const auto page = turn_target(reader, back, buttons);
    if (!page) return;
    reader.article.article_page = *page;
    reader.store.restore_menu_area();
    // The background under the pointer is saved from the freshly restored area, before the buttons
    // and text are drawn over it.
    save_under_pointer(reader);
    update_article_buttons(reader);
    draw_article_page(reader);
    refresh_pointer(reader);
}

void press_and_release(Reader& reader, Button button) {
    press_button(reader, button, ButtonLook::pressed);
    press_button(reader, button, ButtonLook::normal);
}

Next click_button(Reader& reader, Button button, uint16_t buttons) {
    switch (button) {
        case BUTTON_PREV:
        case BUTTON_NEXT: {
            press_button(reader, button, ButtonLook::pressed);
            // The pressed look is drawn before turn_target decides; a refused turn draws nothing
            // more.
            if (const auto page = turn_target(reader, button == BUTTON_PREV, buttons))
                show_article_page(reader, *page);
            return Next::stay;
        }
        case BUTTON_UP:
            press_and_release(reader, button);
            // UP returns to the caller, ending open_article's loop.
            return Next::back;
        case BUTTON_MUSIC:
            press_and_release(reader, button);
            return Next::stay;
        case BUTTON_DOS:
            press_and_release(reader, button);
            shut_down(reader);
        case BUTTON_COLOR:
            press_and_release(reader, button);
            // Restoring the area and redrawing the page makes the text take the new scheme.
            advance_colour_scheme(reader);
            reader.store.restore_menu_area();
            draw_article_page(reader);
            return Next::stay;
        default:
            return Next::stay;  // SAVE does nothing in the viewer
    }
}

Next act_on_click(Reader& reader, const PointerPoll& poll) {
    // Clicks at or above ARTICLE_UPPER_BOTTOM fall in the text area; within it, the band from
    // ARTICLE_EDGE_TOP with x at or past either edge limit turns pages.
    const bool upper = poll.y <= ARTICLE_UPPER_BOTTOM;
    const bool edge_band = upper && poll.y >= ARTICLE_EDGE_TOP;
    if (edge_band && (poll.x <= PREV_EDGE_X || poll.x >= NEXT_EDGE_X)) {
        edge_turn(reader, poll.x <= PREV_EDGE_X, poll.buttons);
        return Next::stay;
    }
    // Elsewhere in the text area only the right button alone leaves; other clicks do nothing.
    if (upper) return poll.buttons == RIGHT_BUTTON_ALONE ? Next::back : Next::stay;
    if (const auto button = button_at(poll.x, poll.y)) return click_button(reader, *button, poll.buttons);
    return Next::stay;
}

// One pass: a waiting key, or else one pointer poll (which waits for the retrace).
Next article_pass(Reader& reader) {
    if (reader.machine.key_waiting()) return act_on_key(reader, read_menu_key(reader));
    const PointerPoll poll = poll_pointer(reader);
    // Keys take precedence: the pointer is polled only when no key waits, and a poll with no
    // button pressed changes nothing.
    return poll.buttons ? act_on_click(reader, poll) : Next::stay;
}

uint32_t article_offset(const Reader& reader, uint16_t entry) {
    const auto& offsets = reader.issue.entry_offsets;
    // An entry past the offset table loads from offset 0.
    return entry < offsets.size() ? offsets[entry] : 0;
}

}  // namespace

void draw_article_page(Reader& reader) {
    const ArticleBuffer& text = reader.article_buffer;
    const uint8_t page = reader.article.article_page;
    draw_entry_title(reader, reader.menu.current_entry);
    draw_article_page_numbers(reader);
    // A page with no recorded start gets only the title and page numbers.
    if (page < text.page_starts.size())
        draw_text_block(reader, text.article_text, text.page_starts[page], ARTICLE_TEXT_X, ARTICLE_TEXT_Y);
    // Keys typed while the page was being drawn are dropped.
    reader.machine.flush_keyboard();
}

void open_article(Reader& reader, uint16_t entry) {
    // The caller's view is kept and put back when the loop ends.
    const View caller = reader.view;
    reader.view = View::article;
    reader.article.in_article = 1;
    load_article(reader.archive, article_offset(reader, entry), reader.article_buffer);
    reader.article.article_page = 0;
    update_article_buttons(reader);
    refresh_pointer(reader);
    draw_article_page(reader);
    refresh_pointer(reader);
    reader.machine.flush_keyboard();
    // The loop ends only when a pass returns back: ESC, the UP button, or a right-button-alone
    // click in the text area; the DOS button calls shut_down instead.
    while (article_pass(reader) == Next::stay) {
    }
    reader.view = caller;
}

}  // namespace zo63
