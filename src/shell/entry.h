#pragma once

#include <functional>
#include <string_view>

#include "content/archive.h"

namespace zo63 {

// Exit code when the carrier file holds no usable content archive.
inline constexpr int EXIT_NO_ARCHIVE = 1;

// The command tail asks for the module extraction: exactly two characters,
// the second a capital "M" (the first is not looked at).
bool is_module_command(std::string_view command_tail);

// Extracts the modules and ends the process (ProcessEnd, code 0) for the
// module command; returns for any other tail.
void check_command_line(ContentArchive& archive, std::string_view command_tail);

// The program entry: checks the content archive once (a complaint and
// ProcessEnd with EXIT_NO_ARCHIVE when it is unusable), reads the command
// tail, then hands over to the start-up sequence.
void program_entry(ContentArchive& archive, std::string_view command_tail,
                   const std::function<void()>& start_up);

}  // namespace zo63
