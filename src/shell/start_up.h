#pragma once

#include <string_view>

namespace zo63 {

class Reader;

// The message of a machine without the extended-memory store, code page 437
// ("ó" A2h, "á" A0h), printed through the DOS console before the process ends.
inline constexpr std::string_view NO_XMS_TEXT =
    "Nincs XMS Driver a mem\xA2ri\xA0"
    "ban!\r\n";
// Exit code of that early end.
inline constexpr int EXIT_NO_XMS = 1;

// Brings the reader up in its fixed order: the screen store's driver, the
// configuration, the stored menu screen, the mouse, the intro, the first
// tune, the menu screen back, then the menu loop. Never returns: the process
// ends through shut_down (or earlier: no store, ESC in the card menu).
// A closed window leaves through shut_down from any of its waits.
[[noreturn]] void start_up(Reader& reader);

}  // namespace zo63
