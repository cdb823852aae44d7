#pragma once

#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace zo63 {

// The key of a printable ASCII character (20h-7Eh): the character and the scan
// code of its key on the US layout. Empty for any other character.
std::optional<Key> pc_key_for_char(char c);

// A key by name: Enter, Esc, Space, Backspace, Tab, F1..F12, Up, Down, Left,
// Right, Home, End, PageUp, PageDown (any case), or one printable character.
std::optional<Key> pc_key_named(std::string_view name);

}  // namespace zo63
