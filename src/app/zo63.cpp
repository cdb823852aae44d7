// zo63: the reader of one magazine issue. The sample issue's tables are
// compiled in; its content archive is appended to this executable, which
// finds it at its own tail (or in the file given with --archive). --issue
// FILE reads another issue; see shell/issue_choice.h for the whole order.

#include <iostream>
#include <span>
#include <string>

#include "issue/issue_tables.h"
#include "platform/executable_path.h"
#include "platform/headless/run_headless.h"
#include "platform/machine.h"
#include "platform/printable.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/signals.h"
#include "platform/virtual_frontend.h"
#include "reader/reader.h"
#include "shell/entry.h"
#include "shell/issue_choice.h"
#include "shell/options.h"
#include "shell/start_up.h"

namespace zo63 {
std::span<const uint8_t> sample_issue_tables();
}

namespace {

using namespace zo63;

// Messages may quote bytes from the archive: no control byte reaches the terminal.
void report_to_stderr(std::string_view message) {
    std::cerr << "zo63: " << printable_message(message) << '\n';
}

struct Run {
    const Issue& issue;
    const Options& options;
    std::string carrier;
    uint32_t carrier_tail = 0;

    MachineOptions machine_options() const {
        MachineOptions machine;
        machine.mouse_installed = !options.no_mouse;
        machine.sound_card = !options.no_sound;
        machine.console_out = &std::cout;
        machine.volume_percent = options.volume;
        machine.stereo_separation_percent = options.stereo_separation;
        return machine;
    }

    void program(Machine& machine) const {
        Reader reader(machine, issue, ReaderOptions{carrier, report_to_stderr, false, carrier_tail});
        machine.set_state_provider([&reader] { return reader.state_members(); });
        program_entry(reader.archive, options.command_tail(), [&reader] { start_up(reader); });
    }

    // No window and no input: the module extraction.
    int windowless() const {
        VirtualFrontend frontend;
        Machine machine(frontend, machine_options());
        try {
            program(machine);
        } catch (const ProcessEnd& end) {
            return end.code;
        }
        return 0;
    }

    // SIGINT and SIGTERM close the window (or end the script) in order.
    int headless(const StopSignals& stop) const {
        HeadlessOptions headless;
        headless.script_path = options.script;
        if (!options.frames.empty()) headless.frames_dir = options.frames;
        headless.machine = machine_options();
        headless.machine.stop_flag = stop.flag();
        headless.wav_path = options.wav;
        return run_headless(headless, [this](Machine& machine) { program(machine); });
    }

    int windowed(const StopSignals& stop) const {
        SdlOptions window;
        if (!issue.name.empty()) window.title = issue.name;
        window.fullscreen = options.fullscreen;
        window.scale = options.scale;
        window.scaling = scaling_named(options.scaling).value_or(Scaling::sharp);
        window.machine = machine_options();
        window.machine.stop_flag = stop.flag();
        return run_sdl(window, [this](Machine& machine) { program(machine); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    const OptionsParse parse = parse_options(argc, argv, ZO63_VERSION);
    if (parse.exit_code) {
        std::cout << parse.out_text;
        std::cerr << parse.error_text;
        return *parse.exit_code;
    }
    const Options& options = parse.options;
    IssueChoice choice;
    try {
        choice = choose_issue({options.issue, options.archive, executable_path()}, sample_issue_tables());
    } catch (const IssueFileError& error) {
        report_to_stderr(error.what());
        return EXIT_NO_ARCHIVE;
    }
    const Run run{choice.issue, options, choice.carrier, choice.carrier_tail};
    if (!options.script.empty() || (options.headless && !is_module_command(options.command_tail())))
        return run.headless(StopSignals{});
    if (options.headless || is_module_command(options.command_tail())) return run.windowless();
    return run.windowed(StopSignals{});
}
