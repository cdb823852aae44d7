/*
 * Runs the music box as a loop that takes a key when one is waiting and otherwise polls the mouse;
 * each handler answers stay, choose or leave. MusicBox keeps the row under the bar, the first
 * choosable row and the pixels under the bar. Each unhighlight restores what the matching
 * highlight saved in bar_save. A choice stops the music and starts the tune at the bar's distance
 * from the first choosable row; with music switched off it shows the reproach and leaves instead.
 * Leaving redraws the menu page and sets the view back to menu.
 */
#include "viewers/music_screen.h"

#include <array>
#include <optional>

#include "drawing/selection_bar.h"
#include "music/music.h"
#include "platform/keyboard.h"
#include "reader/button_bar.h"
#include "reader/menu_pages.h"
#include "reader/pointer.h"
#include "reader/reader.h"
#include "reader/shut_down.h"
#include "reader/text_block.h"
#include "viewers/intro.h"

namespace zo63 {

namespace {

constexpr uint8_t CHAR_EXTENDED = 0x00, CHAR_ENTER = 0x0D, CHAR_ESC = 0x1B;
constexpr uint16_t RIGHT_BUTTON_ONLY = 2;
// While music_row holds NO_ROW the highlight helpers, move_bar and choose do nothing.
constexpr uint16_t NO_ROW = 0xFFFF;

enum class Next { stay, choose, leave };

// The box's state for one visit: the line under the bar and the bar's own save buffer.
struct MusicBox {
    Reader& reader;
    uint16_t music_row = NO_ROW;
    uint16_t first_music_row = NO_ROW;
    std::array<uint8_t, MUSIC_BAR_SAVE_SIZE> bar_save{};

    // The bar's top: row 2 gives 100 + 15 x 2 = 130.
    int bar_y() const { return MUSIC_TEXT_Y + MUSIC_LINE_PITCH * music_row; }
    bool choosable(int row) const {
        const auto& rows = reader.issue.music_rows;
        // A row is choosable when it lies inside music_rows and its entry is non-zero; a negative
        // row from an Up step fails the first test.
        return row >= 0 && static_cast<size_t>(row) < rows.size() && rows[static_cast<size_t>(row)] != 0;
    }
};

void highlight_list_row(MusicBox& box) {
    if (box.music_row == NO_ROW) return;
    highlight_bar(box.reader.display, MUSIC_BAR_X, box.bar_y(), MUSIC_BAR_WIDTH, box.bar_save,
                  box.reader.menu.text_colour);
}

void unhighlight_list_row(MusicBox& box) {
    if (box.music_row == NO_ROW) return;
    restore_bar(box.reader.display, MUSIC_BAR_X, box.bar_y(), MUSIC_BAR_WIDTH, box.bar_save);
}

void draw_music_box(MusicBox& box) {
    Reader& reader = box.reader;
    hide_highlight(reader);
    reader.store.restore_menu_area();
    draw_page_header(reader);
    draw_text_block(reader, reader.issue.music_menu_text, 0, MUSIC_TEXT_X, MUSIC_TEXT_Y);
    // The first non-zero row becomes both the bar's row and the base that choose subtracts. With
    // none, both stay NO_ROW and no bar is drawn.
    for (int row = 0; row < static_cast<int>(reader.issue.music_rows.size()); ++row) {
        if (box.choosable(row)) {
            box.music_row = box.first_music_row = static_cast<uint16_t>(row);
            break;
        }
    }
    highlight_list_row(box);
}

// Up or Down: the bar moves only onto a neighbouring line that can be chosen.
void move_bar(MusicBox& box, int step) {
    // The pointer is erased before the bar's pixels are swapped and refreshed afterwards, so the
    // bar's save and restore never take the pointer in.
    if (box.music_row == NO_ROW || !box.choosable(box.music_row + step)) return;
    erase_pointer(box.reader);
    unhighlight_list_row(box);
    box.music_row = static_cast<uint16_t>(box.music_row + step);
    highlight_list_row(box);
    refresh_pointer(box.reader);
}

Next on_key(MusicBox& box) {
    Machine& machine = box.reader.machine;
    const uint8_t ch = machine.read_char();
    if (ch == CHAR_ENTER) return Next::choose;
    if (ch == CHAR_ESC) return Next::leave;
    // A 0 byte announces an extended key, whose scan code is the next read. Other characters, and
    // extended keys other than Up and Down, change nothing.
    if (ch != CHAR_EXTENDED) return Next::stay;
    const uint8_t code = machine.read_char();
    if (code == scan::DOWN) move_bar(box, +1);
    if (code == scan::UP) move_bar(box, -1);
    return Next::stay;
}

void press_and_release(Reader& reader, Button button) {
    press_button(reader, button, ButtonLook::pressed);
    press_button(reader, button, ButtonLook::normal);
}

Next on_button(Reader& reader, Button button) {
    switch (button) {
        case BUTTON_DOS:
            press_and_release(reader, button);
            shut_down(reader);
        case BUTTON_MUSIC:
            press_and_release(reader, button);
            return Next::leave;
        case BUTTON_SAVE:
        case BUTTON_UP:
        case BUTTON_COLOR:
            press_and_release(reader, button);
            return Next::stay;
        default:
            return Next::stay;  // the page buttons do nothing here
    }
}

Next on_pointer(MusicBox& box) {
    PointerList list{box.reader.issue.music_rows, &box.music_row, [&box] { unhighlight_list_row(box); },
                     [&box] { highlight_list_row(box); }};
    // With no bar, poll_list_pointer is given no current row to move.
    if (box.music_row == NO_ROW) list.current = nullptr;
    const PointerPoll poll = poll_list_pointer(box.reader, list);
    if (poll.buttons == 0) return Next::stay;
    // 2 is the right button alone. The right button held together with another gives a different
    // value and falls through to the position tests.
    if (poll.buttons == RIGHT_BUTTON_ONLY) return Next::leave;
    // The low bounds are strict: x = 200 misses and x = 470 hits; the same holds for y = 235 and y
    // = 280.
    if (poll.x > MUSIC_CHOICE_LEFT && poll.x <= MUSIC_CHOICE_RIGHT && poll.y > MUSIC_CHOICE_TOP &&
        poll.y <= MUSIC_CHOICE_BOTTOM)
        return Next::choose;
    if (const auto button = button_at(poll.x, poll.y)) return on_button(box.reader, *button);
    return Next::stay;
}

// Without music asked for: the reproach on the plain background for about
// eight seconds (a key or a click cuts it short), then back to the menu.
void show_reproach(Reader& reader) {
    // The string_view's characters are turned into bytes once, at compile time, for
    // draw_text_block.
    static constexpr std::array<uint8_t, MUSIC_REPROACH.size()> text = [] {
        std::array<uint8_t, MUSIC_REPROACH.size()> bytes{};
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(MUSIC_REPROACH[i]);
        return bytes;
    }();
    erase_pointer(reader);
    reader.store.restore_menu_area();
    draw_text_block(reader, text, 0, MUSIC_REPROACH_X, MUSIC_REPROACH_Y);
    // The retrace waits come first and cannot be cut short; a key or a click ends only the
    // timed_wait that follows.
    for (int i = 0; i < MUSIC_REPROACH_RETRACES; ++i) reader.display.wait_retrace();
    timed_wait(reader, MUSIC_REPROACH_WAIT);
    refresh_pointer(reader);
}

// A choice with music on: the music stops, and the chosen tune starts.
Next choose(MusicBox& box) {
    Reader& reader = box.reader;
    if (box.music_row == NO_ROW) return Next::stay;
    if (!reader.music.music_enabled) {
        show_reproach(reader);
        return Next::leave;
    }
    stop_music(reader.music, reader.machine);
    // Example: a first choosable row of 3 with the bar on row 4 gives choice 1, the second module
    // name. A choice past MODULE_NAMES starts nothing, so the music stays stopped.
    const size_t choice = box.music_row - box.first_music_row;
    if (choice < MODULE_NAMES.size()) start_music(reader.music, reader.machine, MODULE_NAMES[choice]);
    return Next::stay;
}

void leave(Reader& reader) {
    erase_pointer(reader);
    reader.store.restore_menu_area();
    draw_menu_page(reader);
    save_under_pointer(reader);
    update_page_buttons(reader);
    show_highlight(reader);
    refresh_pointer(reader);
    reader.view = View::menu;
}

}  // namespace

void run_music_screen(Reader& reader) {
    reader.view = View::music;
    MusicBox box{reader};
    draw_music_box(box);
    for (;;) {
        Next next = reader.machine.key_waiting() ? on_key(box) : on_pointer(box);
        // choose can turn the answer into leave (the reproach) or stay, and the check below acts
        // on that result.
        if (next == Next::choose) next = choose(box);
        if (next == Next::leave) break;
    }
    leave(reader);
}

}  // namespace zo63
