#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/machine.h"

namespace zo63 {

struct HeadlessOptions {
    std::filesystem::path script_path;       // read when script_text is empty
    std::optional<std::string> script_text;  // the script itself (tests)
    std::filesystem::path frames_dir = ".";  // where `shot` writes
    std::ostream* state_out = nullptr;       // `state` lines; standard output when null
    MachineOptions machine;
    std::filesystem::path wav_path;  // when set, the run's sound goes there as a WAV file
};

// Exit code of a run whose script could not be read or parsed.
inline constexpr int HEADLESS_BAD_SCRIPT = 2;

// Runs the program on a headless machine driven by the script. Returns the
// code of the ProcessEnd that ended it (3 when the script was used up), 0 when
// the program returned, HEADLESS_BAD_SCRIPT (after a message on standard
// error) when the script is unreadable or invalid. The WAV file, when one is
// asked for, is completed after the program ended; a WAV file that cannot be
// written is reported on standard error and does not change the exit code.
int run_headless(const HeadlessOptions& options, const std::function<void(Machine&)>& program);

}  // namespace zo63
