#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zo63 {

// How many characters of an outside name a message shows before "...".
inline constexpr size_t PRINTABLE_NAME_LIMIT = 80;

// Text from outside (the archive, an issue file, a script) made safe for a
// terminal: printable ASCII stays, every other byte becomes \xHH (so no
// escape sequence or control byte reaches the terminal), and a text longer
// than `limit` characters is cut, with "..." after it.
std::string printable(std::string_view bytes, size_t limit = PRINTABLE_NAME_LIMIT);

// The same for a whole message: every byte made printable, nothing cut.
inline std::string printable_message(std::string_view bytes) {
    return printable(bytes, std::string::npos);
}

}  // namespace zo63
