/*
 * Runs the reader's start-up once, in the order its steps depend on, and hands over to the menu
 * loop.
 */
#include "shell/start_up.h"

#include "content/picture.h"
#include "music/music.h"
#include "reader/menu_loop.h"
#include "reader/pointer.h"
#include "reader/reader.h"
#include "reader/shut_down.h"
#include "shell/configuration.h"
#include "viewers/intro.h"

namespace zo63 {

namespace {

void draw_menu_background(Reader& reader) {
    show_picture(reader.archive, reader.display, reader.pcx,
                 reader.issue.block_offsets[BLOCK_MENU_BACKGROUND]);
}

}  // namespace

void start_up(Reader& reader) {
    // Installed first, so a window closed during any later wait already leaves through shut_down.
    reader.machine.set_quit_handler([&reader] { shut_down(reader); });
    if (!reader.store.available()) {
        reader.machine.print_text(NO_XMS_TEXT);
        throw ProcessEnd{EXIT_NO_XMS};
    }
    load_configuration(reader);
    // Stored after load_configuration has set the 640x480 mode, so that the menu screen can be put
    // back once the intro has drawn over it.
    reader.store.store_menu_screen([&reader] { draw_menu_background(reader); });
    init_mouse(reader);
    run_intro(reader);
    start_music(reader.music, reader.machine, MODULE_NAMES[0]);
    reader.store.restore_menu_screen(reader.issue.menu_palette);
    run_menu(reader);
}

}  // namespace zo63
