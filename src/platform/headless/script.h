#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace zo63 {

// One line of a headless script.
struct ScriptCommand {
    enum class Kind { wait, key, move, press, release, click, tap, wheel, shot, state };
    Kind kind = Kind::wait;
    int line = 0;          // 1-based line in the script
    uint32_t ticks = 0;    // wait
    Key key{};             // key
    int x = 0, y = 0;      // move, click, tap: screen pixels; wheel: x notches (up > 0)
    uint16_t buttons = 0;  // press, click, tap: mouse_button bits
    std::string name;      // shot
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the text is not a valid script
    bool ok() const { return error.empty(); }
};

// Parses the script language: one command a line, blank lines and lines
// starting with '#' ignored.
Script parse_script(std::string_view text);

// "left", "right", "middle" joined by '+'.
std::optional<uint16_t> buttons_named(std::string_view names);

}  // namespace zo63
