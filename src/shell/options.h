#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zo63 {

// The host command line: our options first; what remains is what DOS would
// have seen as the program's arguments.
struct Options {
    bool headless = false;
    std::string script;   // --script FILE: headless input
    std::string frames;   // --frames DIR: where headless "shot" writes
    std::string archive;  // --archive FILE: carrier of the content archive
    std::string issue;    // --issue FILE: an issue file (tables and archive) to read instead
    bool fullscreen = false;
    int scale = 0;                  // 0: the largest integer scale that fits
    std::string scaling = "sharp";  // integer, sharp or smooth
    int volume = 100;               // percent of the music's own level
    int stereo_separation = 100;    // percent: 0 mono, 100 the module's hard left and right
    bool no_sound = false;
    std::string wav;  // --wav FILE: headless sound written as a WAV file
    bool no_mouse = false;
    std::vector<std::string> dos_arguments;

    // The DOS command tail: a blank, then the remaining arguments joined by
    // blanks; empty when none remain.
    std::string command_tail() const;
};

// The outcome of reading the command line: the options, or an early end with
// a text for standard output (help, version) or standard error (a mistake).
struct OptionsParse {
    Options options;
    std::optional<int> exit_code;  // set: end now with this code
    std::string out_text;
    std::string error_text;
};

OptionsParse parse_options(int argc, const char* const* argv, std::string_view version);

}  // namespace zo63
