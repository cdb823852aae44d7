#include "viewers/picture_viewer.h"

#include "content/picture.h"
#include "reader/menu_pages.h"
#include "reader/pointer.h"
#include "reader/reader.h"

namespace zo63 {

namespace {

// With a mouse: a key or any mouse button answers. A key is consumed whole:
// the second byte of an extended key is taken with a second character read,
// since a whole-key read would wait for a further key while DOS holds the
// scan code. A button is not waited for to be released.
// The driver's position is put back as it was when the picture was complete.
void wait_with_mouse(Reader& reader) {
    Machine& machine = reader.machine;
    const MouseState before = machine.read_mouse();
    bool key = false;
    for (;;) {
        if (machine.key_waiting()) {
            key = true;
            break;
        }
        if (machine.read_mouse().buttons != 0) break;
    }
    if (key && machine.read_char() == 0) machine.read_char();
    machine.mouse.set_position(before.x, before.y);
}

void wait_for_answer(Reader& reader) {
    if (reader.pointer.mouse_present)
        wait_with_mouse(reader);
    else
        reader.machine.read_key();
}

uint32_t picture_offset(const Reader& reader, uint16_t entry) {
    const auto& offsets = reader.issue.entry_offsets;
    return entry < offsets.size() ? offsets[entry] : 0;
}

// The menu comes back behind a dark display: the 640x480 mode after a
// 320x200 picture (with the mouse's ranges again), the stored screen and its
// palette, the page, the pointer's save-under block.
void restore_menu(Reader& reader) {
    if (reader.pcx.low_res_picture == 1) {
        reader.display.set_video_mode(ModeType::mode_640x480);
        if (reader.pointer.mouse_present) set_mouse_ranges_and_speed(reader);
    }
    reader.display.screen_off();
    reader.store.restore_menu_screen(reader.issue.menu_palette);
    draw_menu_page(reader);
    save_under_pointer(reader);
    reader.display.screen_on();
}

}  // namespace

void open_picture(Reader& reader, uint16_t entry) {
    const View caller = reader.view;
    reader.view = View::picture;
    show_picture(reader.archive, reader.display, reader.pcx, picture_offset(reader, entry));
    reader.machine.flush_keyboard();
    wait_for_answer(reader);
    reader.display.fade_out();
    restore_menu(reader);
    reader.view = caller;
}

}  // namespace zo63
