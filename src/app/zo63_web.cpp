// zo63 in a browser page. The page (page.js) turns its address into the
// arguments: `--script FILE` for a scripted run (virtual time, as
// `zo63 --headless --script`), `--dir DIR` for the machine's current folder
// (the browser's storage in a real-time run), `--tail TEXT` for the DOS
// command tail (" M" extracts the modules into the storage). The sample
// issue's tables are compiled in; its archive is a file the page loads.

#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "issue/issue.h"
#include "issue/issue_file.h"
#include "music/music.h"
#include "platform/machine.h"
#include "platform/web/web_frontend.h"
#include "platform/web/web_page.h"
#include "platform/web/web_script.h"
#include "reader/reader.h"
#include "shell/configuration.h"
#include "shell/entry.h"
#include "shell/start_up.h"

namespace zo63 {
std::span<const uint8_t> sample_issue_tables();  // compiled in by vxtool pack
}

namespace {

using namespace zo63;

constexpr const char* CARRIER = "/issue/archive.bin";

struct WebArguments {
    std::string script_path, directory = "/zo63", tail;
};

WebArguments parse_arguments(int argc, char** argv) {
    WebArguments out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--script")
            out.script_path = argv[i + 1];
        else if (name == "--dir")
            out.directory = argv[i + 1];
        else if (name == "--tail")
            out.tail = argv[i + 1];
    }
    return out;
}

void report_to_stderr(std::string_view message) {
    std::cerr << "zo63: " << message << '\n';
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Run {
    const Issue& issue;
    WebArguments arguments;

    MachineOptions machine_options() const {
        MachineOptions machine;
        machine.current_directory = arguments.directory;
        machine.console_out = &std::cout;
        return machine;
    }

    // Save-mode exports and screenshots are offered as downloads; the
    // configuration and the module files (the music is played from them, and
    // the module extraction writes them) stay in the page's storage.
    WrittenFiles written_files() const {
        WrittenFiles files{!is_module_command(arguments.tail), {std::string(CONFIG_FILE_NAME)}};
        for (auto name : MODULE_NAMES) files.kept_names.emplace_back(name);
        return files;
    }

    void program(Machine& machine) const {
        Reader reader(machine, issue, ReaderOptions{CARRIER, report_to_stderr});
        machine.set_state_provider([&reader] { return reader.state_members(); });
        program_entry(reader.archive, arguments.tail, [&reader] { start_up(reader); });
    }

    int scripted() const {
        WebScriptOptions options;
        options.script_text = read_text(arguments.script_path);
        options.machine = machine_options();
        options.files = written_files();
        return run_web_script(options, [this](Machine& machine) { program(machine); });
    }

    int real_time() const {
        WebOptions options;
        options.machine = machine_options();
        options.files = written_files();
        return run_web(options, [this](Machine& machine) { program(machine); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    const Issue issue = read_tables_blob(sample_issue_tables(), "the built-in issue").issue;
    const Run run{issue, parse_arguments(argc, argv)};
    const int code = run.arguments.script_path.empty() ? run.real_time() : run.scripted();
    page::finish(code);
    return code;
}
