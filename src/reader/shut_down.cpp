/*
 * Stops music, restores the mouse speed, frees the screen store and sets text mode, then throws
 * ProcessEnd.
 */
#include "reader/shut_down.h"

#include "music/music.h"
#include "reader/pointer.h"
#include "reader/reader.h"

namespace zo63 {

void shut_down(Reader& reader, int exit_code) {
    stop_music(reader.music, reader.machine);
    restore_mouse_speed(reader);
    reader.store.free_store();
    reader.display.set_bios_mode(0x03);
    throw ProcessEnd{exit_code};
}

}  // namespace zo63
