#pragma once

#include <cstdint>

namespace zo63 {

class Reader;

// A key as DOS function 08h delivers it: an ASCII code, or the scan code
// that follows a 00h byte for an extended key.
struct MenuKey {
    bool extended = false;
    uint8_t code = 0;
};

inline constexpr uint8_t KEY_ENTER = 0x0D;
inline constexpr uint8_t KEY_ESC = 0x1B;

// Reads one waiting key (both bytes of an extended key).
MenuKey read_menu_key(Reader& reader);

// At most one key of the menu's key table, then the type-ahead is emptied.
// Clears in_article first, so a hidden screen rebuilds the menu.
void handle_menu_key(Reader& reader);

// Enter: current_entry opens in its viewer and the menu is rebuilt.
void open_current_entry(Reader& reader);

}  // namespace zo63
