// vxtool: the command line of the archive and codec tool. The commands
// themselves are plain functions (commands.h); only this file sees CLI11.
#include <CLI/CLI.hpp>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "commands.h"
#include "issue_commands.h"

namespace {

// implode or explode: an input and an output path, "-" for standard input or
// output, and the size limit.
void add_codec_command(CLI::App& app, const std::string& name, const std::string& help,
                       std::function<int(const std::string&, const std::string&, uint64_t)> run,
                       int& exit_code) {
    auto* command = app.add_subcommand(name, help);
    // Args lives on the heap and is shared with the callback, because CLI11 writes parsed values
    // through these addresses during parsing, long after this function has returned.
    struct Args {
        std::string in, out;
        // The field starts at the default so that a command line without --max-size keeps
        // DEFAULT_MAX_SIZE.
        uint64_t max_size = zo63::vxtool::DEFAULT_MAX_SIZE;
    };
    auto args = std::make_shared<Args>();
    command->add_option("IN", args->in, "input file, - for standard input")->required();
    command->add_option("OUT", args->out, "output file, - for standard output")->required();
    command
        ->add_option("--max-size", args->max_size,
                     "refuse an input (implode) or output (explode) longer than this many bytes")
        ->capture_default_str();
    // exit_code is captured by reference to main's local variable; the callbacks run inside
    // CLI11_PARSE while main's frame still exists.
    command->callback([args, run, &exit_code] { exit_code = run(args->in, args->out, args->max_size); });
}

// list, extract and verify: where the issue is read from.
void add_issue_location(CLI::App& command, zo63::vxtool::IssueLocation& where) {
    auto* issue = command.add_option("--issue", where.issue,
                                     "an issue file (issue.zo63) or a zo63 reader, stripped or not "
                                     "(default: the zo63 beside vxtool, else the build's issue)");
    auto* src =
        command.add_option("--issue-src", where.issue_src, "pack this source folder in memory instead");
    auto* archive = command.add_option("--archive", where.archive,
                                       "file carrying the default issue's archive at its tail");
    auto* tables = command.add_option("--tables", where.tables,
                                      "an issue.tables file (with --archive: the file carrying its archive)");
    // CLI11 applies excludes in both directions, so --issue stands alone, --issue-src stands
    // alone, and only --archive and --tables may be combined.
    issue->excludes(src)->excludes(archive)->excludes(tables);
    src->excludes(archive)->excludes(tables);
}

// A subcommand taking two named paths.
void add_two_path_command(CLI::App& app, const std::string& name, const std::string& help, const char* first,
                          const char* second, std::function<int(const std::string&, const std::string&)> run,
                          int& exit_code) {
    auto* command = app.add_subcommand(name, help);
    // This is shared for the same reason as Args: the options must stay bound after the function
    // returns.
    auto paths = std::make_shared<std::pair<std::string, std::string>>();
    command->add_option(first, paths->first)->required();
    command->add_option(second, paths->second)->required();
    command->callback([paths, run, &exit_code] { exit_code = run(paths->first, paths->second); });
}

// attach EXE ARCHIVE (the build) or attach READER ISSUE_FILE NEW.
void add_attach_command(CLI::App& app, int& exit_code) {
    auto* command = app.add_subcommand(
        "attach",
        "attach READER ISSUE_FILE NEW: write NEW, a reader that starts with that issue;\n"
        "attach EXE ARCHIVE: append ARCHIVE to EXE unless it already ends with it (the build)");
    auto paths = std::make_shared<std::array<std::string, 3>>();
    command->add_option("EXE", (*paths)[0], "the reader")->required();
    command->add_option("FILE", (*paths)[1], "an issue file, or the archive to append")->required();
    // NEW is the only optional path; when it is missing it stays empty, and the callback picks the
    // two-path form.
    command->add_option("NEW", (*paths)[2], "the new reader to write");
    command->callback([paths, &exit_code] {
        const auto& p = *paths;
        // For example, "attach zo63 archive.bin" calls run_attach, while "attach zo63 issue.zo63
        // new" calls run_attach_issue with all three paths.
        exit_code = p[2].empty() ? zo63::vxtool::run_attach(p[0], p[1])
                                 : zo63::vxtool::run_attach_issue(p[0], p[1], p[2]);
    });
}

void add_issue_commands(CLI::App& app, int& exit_code) {
    add_two_path_command(app, "pack",
                         "pack the issue sources SRC_DIR into OUT_DIR (issue.zo63, archive.bin, "
                         "issue.tables, sample_issue.cpp)",
                         "SRC_DIR", "OUT_DIR", zo63::vxtool::run_pack, exit_code);
    add_attach_command(app, exit_code);
    // One IssueLocation is bound to the options of list, verify and extract; this is sound because
    // main requires exactly one subcommand, so only one set of these options is used.
    auto where = std::make_shared<zo63::vxtool::IssueLocation>();
    auto* list = app.add_subcommand("list", "list the entries, blocks and CEL pictures of the issue");
    add_issue_location(*list, *where);
    list->callback([where, &exit_code] { exit_code = zo63::vxtool::run_list(*where); });
    auto* verify = app.add_subcommand("verify", "check every stream, format and table of the issue");
    add_issue_location(*verify, *where);
    verify->callback([where, &exit_code] { exit_code = zo63::vxtool::run_verify(*where); });
    auto* extract =
        app.add_subcommand("extract", "write the issue as a source folder (and every item raw) into OUT_DIR");
    auto out_dir = std::make_shared<std::string>();
    extract->add_option("OUT_DIR", *out_dir, "folder to write")->required();
    add_issue_location(*extract, *where);
    extract->callback(
        [where, out_dir, &exit_code] { exit_code = zo63::vxtool::run_extract(*where, *out_dir); });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vxtool: packs, inspects and converts the issue's content archive"};
    // With exactly one subcommand required, a bare "vxtool" or two subcommands in one call is a
    // parse error.
    app.require_subcommand(1);
    int exit_code = 0;
    add_codec_command(app, "implode",
                      "compress IN into a raw DCL stream OUT (4 KB dictionary, uncoded literals)",
                      zo63::vxtool::run_implode, exit_code);
    add_codec_command(app, "explode", "decode the raw DCL stream IN into OUT", zo63::vxtool::run_explode,
                      exit_code);
    add_issue_commands(app, exit_code);
    // On a parse error or --help, CLI11_PARSE returns from main with CLI11's own exit code;
    // otherwise the chosen subcommand's callback has set exit_code during parsing.
    CLI11_PARSE(app, argc, argv);
    // exit_code stays 0 only when no callback set it.
    return exit_code;
}
