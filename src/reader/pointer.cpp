#include "reader/pointer.h"

#include <algorithm>

#include "drawing/bank_walk.h"
#include "reader/menu_pages.h"
#include "reader/reader.h"

namespace zo63 {

namespace {

constexpr int DRIVER_X_MAX = 1248;
constexpr int DRIVER_Y_MAX = 928;
constexpr uint16_t POINTER_SPEED = 150;
constexpr int EDGE_TOP = 100;
constexpr int EDGE_BOTTOM = 400;
constexpr int PREV_EDGE_X = 10;
constexpr int NEXT_EDGE_X = 620;
// The band in which the highlight follows the pointer (bounds exclusive).
constexpr int HOVER_TOP = 100, HOVER_BOTTOM = 400, HOVER_LEFT = 11, HOVER_RIGHT = 619;
constexpr int HOVER_COLUMN_SPLIT = 310;
// The music box's list band and line pitch.
constexpr int LIST_LEFT = 170, LIST_RIGHT = 470, LIST_PITCH = 15;

// The 16x16 block at a screen address, walked with the bank step.
template <class Fn>
void walk_pointer_block(Reader& reader, uint32_t address, Fn&& fn) {
    const int x = static_cast<int>(address % SCREEN_WIDTH);
    const int y = static_cast<int>(address / SCREEN_WIDTH);
    walk_block(reader.display, x, y, visible_block(x, y, POINTER_SIZE, POINTER_SIZE), fn);
}

// One driver read, halved to screen pixels. Without a mouse: no button and
// the previous position. A position outside the pointer's range (a driver
// that ignored the ranges) is held inside it, so the image stays on screen.
PointerPoll read_pointer(Reader& reader) {
    const PointerState& p = reader.pointer;
    const MouseState m = reader.machine.read_mouse();
    if (!p.mouse_present) return {0, p.pointer_x, p.pointer_y};
    return {m.buttons, std::clamp(m.x / 2, 0, POINTER_MAX_X), std::clamp(m.y / 2, 0, POINTER_MAX_Y)};
}

PointerImage image_at(int x, int y) {
    if (y < EDGE_TOP || y > EDGE_BOTTOM) return POINTER_ARROW;
    if (x <= PREV_EDGE_X) return POINTER_PREV;
    if (x >= NEXT_EDGE_X) return POINTER_NEXT;
    return POINTER_ARROW;
}

// Moves the pointer: the old place restored, the new one saved, then the
// image's non-zero bytes written over it.
void move_pointer(Reader& reader, int x, int y, PointerImage image) {
    PointerState& p = reader.pointer;
    if (!p.mouse_present) return;
    x = std::clamp(x, 0, POINTER_MAX_X);  // the image always lies wholly on the screen
    y = std::clamp(y, 0, POINTER_MAX_Y);
    p.pointer_next_at = linear_address(x, y);
    erase_pointer(reader);
    save_under_pointer(reader);
    p.pointer_drawn_at = p.pointer_next_at;
    const auto& pixels = reader.issue.pointer_images[image];
    size_t i = 0;
    walk_pointer_block(reader, *p.pointer_drawn_at, [&](uint8_t& pixel) {
        if (pixels[i]) pixel = pixels[i];
        ++i;
    });
}

bool moved(const Reader& reader, const PointerPoll& poll) {
    return poll.x != reader.pointer.pointer_x || poll.y != reader.pointer.pointer_y;
}

// The highlight moves to the entry under the pointer: rows 0..18, the
// columns split at x 310; lines without a type are passed over.
void hover_highlight(Reader& reader, const PointerPoll& poll) {
    if (!moved(reader, poll)) return;
    if (poll.y <= HOVER_TOP || poll.y >= HOVER_BOTTOM || poll.x <= HOVER_LEFT || poll.x >= HOVER_RIGHT)
        return;
    MenuState& menu = reader.menu;
    const int row = (poll.y - MENU_TOP) / MENU_ROW_PITCH;
    const size_t entry =
        size_t{menu.current_page} * 2 * MENU_ROWS + row + (poll.x > HOVER_COLUMN_SPLIT ? MENU_ROWS : 0);
    const auto& types = reader.issue.entry_types;
    if (entry == menu.current_entry || entry >= types.size() || types[entry] == ENTRY_NONE) return;
    erase_pointer(reader);
    hide_highlight(reader);
    menu.current_entry = static_cast<uint16_t>(entry);
    show_highlight(reader);
    refresh_pointer(reader);
}

// The end of every menu-type poll: the frame waits for the retrace and the
// position is kept for the next "has it moved" test.
PointerPoll finish_poll(Reader& reader, const PointerPoll& poll) {
    reader.display.wait_retrace();
    reader.pointer.pointer_x = poll.x;
    reader.pointer.pointer_y = poll.y;
    return poll;
}

}  // namespace

void set_mouse_ranges_and_speed(Reader& reader) {
    MouseDriver& mouse = reader.machine.mouse;
    mouse.set_x_range(0, DRIVER_X_MAX);
    mouse.set_y_range(0, DRIVER_Y_MAX);
    mouse.set_speed({POINTER_SPEED, POINTER_SPEED, POINTER_SPEED});
}

// Every step after the reset is made whether or not a mouse answered.
void init_mouse(Reader& reader) {
    PointerState& p = reader.pointer;
    MouseDriver& mouse = reader.machine.mouse;
    p.mouse_present = mouse.reset() != 0 ? 1 : 0;
    p.saved_mouse_speed = mouse.speed();
    set_mouse_ranges_and_speed(reader);
    const MouseState m = reader.machine.read_mouse();
    p.pointer_x = m.x / 2;
    p.pointer_y = m.y / 2;
}

void restore_mouse_speed(Reader& reader) {
    if (reader.pointer.mouse_present) reader.machine.mouse.set_speed(reader.pointer.saved_mouse_speed);
}

void draw_pointer(Reader& reader, int x, int y) {
    move_pointer(reader, x, y, image_at(x, y));
}

void draw_disk_pointer(Reader& reader, int x, int y) {
    move_pointer(reader, x, y, POINTER_DISK);
}

void erase_pointer(Reader& reader) {
    const PointerState& p = reader.pointer;
    if (!p.pointer_drawn_at) return;
    size_t i = 0;
    walk_pointer_block(reader, *p.pointer_drawn_at, [&](uint8_t& pixel) { pixel = p.save_under[i++]; });
}

void save_under_pointer(Reader& reader) {
    PointerState& p = reader.pointer;
    size_t i = 0;
    walk_pointer_block(reader, p.pointer_next_at, [&](uint8_t& pixel) { p.save_under[i++] = pixel; });
}

void refresh_pointer(Reader& reader) {
    save_under_pointer(reader);
    erase_pointer(reader);
}

PointerPoll poll_pointer(Reader& reader) {
    const PointerPoll poll = read_pointer(reader);
    draw_pointer(reader, poll.x, poll.y);
    reader.display.wait_retrace();
    return poll;
}

PointerPoll poll_menu_pointer(Reader& reader) {
    const PointerPoll poll = read_pointer(reader);
    hover_highlight(reader, poll);
    draw_pointer(reader, poll.x, poll.y);
    return finish_poll(reader, poll);
}

PointerPoll poll_save_pointer(Reader& reader) {
    const PointerPoll poll = read_pointer(reader);
    hover_highlight(reader, poll);
    draw_disk_pointer(reader, poll.x, poll.y);
    return finish_poll(reader, poll);
}

PointerPoll poll_list_pointer(Reader& reader, const PointerList& list) {
    const PointerPoll poll = read_pointer(reader);
    const bool in_band =
        poll.y > HOVER_TOP && poll.y < HOVER_BOTTOM && poll.x > LIST_LEFT && poll.x < LIST_RIGHT;
    if (moved(reader, poll) && in_band && list.current) {
        const size_t item = static_cast<size_t>((poll.y - MENU_TOP) / LIST_PITCH);
        if (item != *list.current && item < list.rows.size() && list.rows[item] != 0) {
            erase_pointer(reader);
            if (list.unhighlight) list.unhighlight();
            *list.current = static_cast<uint16_t>(item);
            if (list.highlight) list.highlight();
            refresh_pointer(reader);
        }
    }
    draw_pointer(reader, poll.x, poll.y);
    return finish_poll(reader, poll);
}

}  // namespace zo63
