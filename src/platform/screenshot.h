#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/keyboard.h"

namespace zo63 {

class Machine;

// Screenshots: F12 is the machine's own key. The front end takes it before
// the BIOS buffer, so the reader never sees it and nothing else changes.
inline constexpr Key SCREENSHOT_KEY{0, scan::F12};
// Files are SCREENSHOT_PREFIX, three digits, SCREENSHOT_SUFFIX: ZO63_000.PNG...
inline constexpr const char* SCREENSHOT_PREFIX = "ZO63_";
inline constexpr const char* SCREENSHOT_SUFFIX = ".PNG";
inline constexpr int SCREENSHOT_LIMIT = 1000;

// The file name of screenshot number n (0..999; others are clamped).
std::string screenshot_name(int number);

// Writes what the display shows now (frame_number sets the text blink phase)
// as the next free ZO63_nnn.PNG in the machine's current directory, through
// its DOS files, so the file appears whole or not at all. Returns the name
// written; empty with the reason in *error when every number is taken or the
// file cannot be written.
std::optional<std::string> take_screenshot(Machine& machine, uint64_t frame_number,
                                           std::string* error = nullptr);

// A key from the host: F12 takes a screenshot and posts a notice with its
// name (a failure goes to standard error and into the notice); any other key
// goes into the BIOS type-ahead buffer.
void host_key(Machine& machine, Key key, uint64_t frame_number);

}  // namespace zo63
