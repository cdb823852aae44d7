/*
 * Sets up and runs one headless session. It reads and parses the script, makes the frames folder,
 * opens the optional WAV output and builds the Machine on the HeadlessFrontend. It then runs the
 * program and turns a ProcessEnd into the exit code.
 */
#include "platform/headless/run_headless.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/headless/headless_frontend.h"

namespace zo63 {

namespace {

std::optional<std::string> script_source(const HeadlessOptions& options) {
    // Given text wins over the path; a read error partway yields no script rather than part of
    // one.
    if (options.script_text) return options.script_text;
    std::ifstream in(options.script_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

int run_headless(const HeadlessOptions& options, const std::function<void(Machine&)>& program) {
    auto text = script_source(options);
    if (!text) {
        std::cerr << "zo63: cannot read the script " << options.script_path << '\n';
        return HEADLESS_BAD_SCRIPT;
    }
    Script script = parse_script(*text);
    if (!script.ok()) {
        std::cerr << "zo63: script " << options.script_path.string() << ": " << script.error << '\n';
        return HEADLESS_BAD_SCRIPT;
    }
    if (!options.frames_dir.empty()) {
        // The frames folder is made on demand, as a user of --frames expects.
        std::error_code made;
        std::filesystem::create_directories(options.frames_dir, made);
        // A folder that cannot be made is only reported; the run goes on.
        if (made)
            std::cerr << "zo63: cannot make the frames folder " << options.frames_dir << ": "
                      << made.message() << '\n';
    }
    HeadlessFrontend frontend(std::move(script), options.frames_dir, options.state_out);
    std::string error;
    // A WAV file that cannot be opened is only reported, and the run goes on without sound output.
    if (!options.wav_path.empty() && !frontend.audio().open_wav(options.wav_path, &error))
        std::cerr << "zo63: " << error << '\n';
    Machine machine(frontend, options.machine);
    int code = 0;
    try {
        program(machine);
    } catch (const ProcessEnd& end) {
        code = end.code;
    }
    // Reached after a ProcessEnd or a normal return, so the WAV file holds the sound up to the
    // end; its failure leaves code as it was.
    if (!frontend.audio().finish(&error)) std::cerr << "zo63: " << error << '\n';
    return code;
}

}  // namespace zo63
