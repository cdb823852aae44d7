// The headless script parser on any text: it ends, a refused script names
// its line and keeps no commands, and an accepted one numbers its commands
// by rising line within the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zo63::Script script = zo63::parse_script(text);
    if (!script.ok()) {
        if (script.error.rfind("line ", 0) != 0 || !script.commands.empty()) std::abort();
        return 0;
    }
    int line = 0;
    for (const auto& command : script.commands) {
        if (command.line <= line || static_cast<size_t>(command.line) > size) std::abort();
        line = command.line;
    }
    return 0;
}
