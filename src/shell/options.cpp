/*
 * Parses the host command line with CLI11 into Options. Unrecognised arguments are kept as the DOS
 * argument list, which command_tail rebuilds into a command tail. Help, version and parse mistakes
 * come back as an exit code together with the text CLI11 would print, split between standard
 * output and standard error, so the caller decides how to end.
 */
#include "shell/options.h"

#include <CLI/CLI.hpp>
#include <sstream>

namespace zo63 {

std::string Options::command_tail() const {
    std::string tail;
    // Each argument gets a leading blank: {"M"} gives " M", {"a", "b"} gives " a b", and no
    // arguments give an empty string.
    for (const std::string& argument : dos_arguments) tail += " " + argument;
    return tail;
}

namespace {

void add_options(CLI::App& app, Options& options) {
    app.add_flag("--headless", options.headless, "Run without a window, input from --script");
    // Not checked here: a script that cannot be read ends the run with the
    // headless front end's own code and message, like one that cannot be parsed.
    app.add_option("--script", options.script, "Headless input script");
    app.add_option("--frames", options.frames, "Directory for the frames the script shoots");
    auto* archive =
        app.add_option("--archive", options.archive,
                       "File that carries the content archive at its end (default: this program)");
    app.add_option("--issue", options.issue,
                   "Read this issue file (made by vxtool pack) instead of the built-in issue")
        ->excludes(archive);
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    // A value outside 1 to 16 fails the parse; the default 0 is not checked, because it only
    // applies when the option is absent.
    app.add_option("--scale", options.scale, "Window scale factor")->check(CLI::Range(1, 16));
    app.add_option("--scaling", options.scaling,
                   "How the picture fills the window: integer (whole multiples, borders), sharp (whole "
                   "multiples, then a smooth fit of the rest; the default) or smooth")
        ->check(CLI::IsMember({"integer", "sharp", "smooth"}));
    app.add_flag("--no-sound", options.no_sound, "No sound card");
    app.add_option("--volume", options.volume, "Music volume in percent (0 to 200, default 100)")
        ->check(CLI::Range(0, 200));
    app.add_option("--stereo-separation", options.stereo_separation,
                   "Music stereo separation in percent: 0 mono, 100 hard left and right (default), up to 200")
        ->check(CLI::Range(0, 200));
    app.add_option("--wav", options.wav, "Headless: write the sound to this WAV file at the end of the run");
    app.add_flag("--no-mouse", options.no_mouse, "No mouse driver");
    app.footer(
        "Other arguments are passed to the reader as its DOS command line;\n"
        "\"M\" extracts the two music modules into the current directory and ends.\n");
}

}  // namespace

OptionsParse parse_options(int argc, const char* const* argv, std::string_view version) {
    OptionsParse parse;
    CLI::App app("zo63: reader of a disk magazine issue", "zo63");
    // Without this, arguments meant for the DOS program, such as "M", would be rejected as
    // unknown.
    app.allow_extras();
    app.set_version_flag("--version", std::string(version));
    add_options(app, parse.options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out, err;
        // CLI11 sends --help and --version through this path as well, with code 0 and their text
        // in out.
        parse.exit_code = app.exit(error, out, err);
        parse.out_text = out.str();
        parse.error_text = err.str();
        return parse;
    }
    // Reached only on success: the arguments CLI11 did not consume, in their order.
    parse.options.dos_arguments = app.remaining();
    return parse;
}

}  // namespace zo63
