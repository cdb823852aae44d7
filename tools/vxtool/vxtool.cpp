// vxtool: the command line of the archive and codec tool. The commands
// themselves are plain functions (commands.h); only this file sees CLI11.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "commands.h"

namespace {

// A subcommand taking an input and an output path, "-" for standard input or output.
void add_in_out_command(CLI::App& app, const std::string& name, const std::string& help,
                        std::function<int(const std::string&, const std::string&)> run, int& exit_code) {
    auto* command = app.add_subcommand(name, help);
    auto paths = std::make_shared<std::pair<std::string, std::string>>();
    command->add_option("IN", paths->first, "input file, - for standard input")->required();
    command->add_option("OUT", paths->second, "output file, - for standard output")->required();
    command->callback([paths, run, &exit_code] { exit_code = run(paths->first, paths->second); });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vxtool: packs, inspects and converts the issue's content archive"};
    app.require_subcommand(1);
    int exit_code = 0;
    add_in_out_command(app, "implode", "compress IN into a raw DCL stream OUT (4 KB dictionary, uncoded literals)",
                       zo63::vxtool::run_implode, exit_code);
    add_in_out_command(app, "explode", "decode the raw DCL stream IN into OUT", zo63::vxtool::run_explode,
                       exit_code);
    CLI11_PARSE(app, argc, argv);
    return exit_code;
}
