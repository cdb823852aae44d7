#pragma once

#include <cstdint>

namespace zo63 {

class Reader;

// Shows the picture of `entry` full screen until a key or a mouse button,
// fades it out and puts the menu screen back with current_page drawn (the
// highlight and the page buttons are the caller's).
void open_picture(Reader& reader, uint16_t entry);

}  // namespace zo63
