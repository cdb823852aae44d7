#pragma once

namespace zo63 {

class Reader;

// F10: the stored DOS text screen until a key, then the screen left is rebuilt.
void show_panic_screen(Reader& reader);

}  // namespace zo63
