// vxtool list, extract and verify: reading a packed issue back.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "issue_commands.h"
#include "packer/inspect.h"
#include "packer/packer.h"
#include "platform/executable_path.h"
#include "platform/printable.h"

#ifndef ZO63_BUILD_ISSUE_DIR
// This default is a relative path, so without a build definition the issue files are looked up
// against the current working directory.
#define ZO63_BUILD_ISSUE_DIR "issue"
#endif

namespace zo63::vxtool {

namespace fs = std::filesystem;

namespace {

// Nothing named: the reader installed beside vxtool, else the build's issue file.
PackedIssue default_issue() {
    // With the error_code overloads, is_regular_file reports false instead of throwing on a
    // missing or unreadable path, so the search falls through to the next place; the code never
    // reads the error itself.
    std::error_code error;
    const fs::path beside = fs::path(executable_path()).parent_path() / "zo63";
    if (fs::is_regular_file(beside, error)) return read_issue_or_reader(beside);
    const fs::path built = fs::path(ZO63_BUILD_ISSUE_DIR) / "issue.zo63";
    if (fs::is_regular_file(built, error)) return read_issue_or_reader(built);
    throw PackError("no issue given: name one with --issue FILE (an issue file or a zo63 reader)");
}

// The default issue's tables with the archive at the tail of `carrier`, which
// must be that very archive.
PackedIssue default_tables_on(const fs::path& carrier) {
    PackedIssue packed = default_issue();
    const std::vector<uint8_t> file = read_whole_file(carrier);
    const auto& archive = packed.archive;
    // The length check comes first because file.end() - archive.size() would point before the
    // start of a shorter file.
    if (file.size() < archive.size() ||
        !std::equal(archive.begin(), archive.end(), file.end() - archive.size()))
        throw PackError(carrier.string() +
                        ": holds another archive than the tables describe (name them with --tables)");
    return packed;
}

// The order of these checks sets the precedence: --issue, then --issue-src, then the default issue
// when neither --tables nor --archive is given, then --archive alone, and last --tables with
// either --archive or the build's archive.bin.
PackedIssue open_issue(const IssueLocation& where) {
    if (!where.issue.empty()) return read_issue_or_reader(where.issue);
    if (!where.issue_src.empty()) return pack_issue(load_issue_sources(where.issue_src));
    if (where.tables.empty() && where.archive.empty()) return default_issue();
    if (where.tables.empty()) return default_tables_on(where.archive);
    const fs::path archive =
        where.archive.empty() ? fs::path(ZO63_BUILD_ISSUE_DIR) / "archive.bin" : fs::path(where.archive);
    return read_packed_issue(where.tables, archive);
}

// Only std::runtime_error and the types derived from it become a message and exit code 1; any
// other exception leaves the command.
template <typename Command>
int guarded(const char* name, Command&& command) {
    try {
        return command();
    } catch (const std::runtime_error& e) {  // PackError and IssueFileError
        std::cerr << "vxtool " << name << ": " << printable_message(e.what()) << "\n";
        return 1;
    }
}

}  // namespace

int run_list(const IssueLocation& where) {
    return guarded("list", [&] {
        const PackedIssue packed = open_issue(where);
        for (const std::string& line : IssueInspector(packed).list()) std::cout << line << "\n";
        return 0;
    });
}

// Packs a source folder in memory, printing every error it finds (up to a
// limit) rather than the first; nothing when there were any.
std::optional<PackedIssue> pack_reporting_all(const std::string& src_dir) {
    // pack_issue collects its errors into this vector through options.errors; the vector is local,
    // so it lives for the whole call.
    std::vector<std::string> errors;
    PackOptions options;
    options.errors = &errors;
    try {
        return pack_issue(load_issue_sources(src_dir), options);
    } catch (const PackError& e) {
        // These go to standard output with the findings, and not to standard error: first each
        // error collected, then the exception's own message.
        for (const std::string& error : errors) std::cout << error << "\n";
        std::cout << e.what() << "\n";
        return std::nullopt;
    }
}

int run_verify(const IssueLocation& where) {
    return guarded("verify", [&] {
        std::optional<PackedIssue> from_sources;
        if (!where.issue_src.empty()) {
            from_sources = pack_reporting_all(where.issue_src);
            if (!from_sources) return 1;
        }
        // When --issue-src is given, packing errors are printed in full by pack_reporting_all
        // instead of reaching guarded as a single message.
        const PackedIssue packed = from_sources ? std::move(*from_sources) : open_issue(where);
        const auto findings = IssueInspector(packed).verify();
        for (const std::string& finding : findings) std::cout << finding << "\n";
        std::cout << (findings.empty() ? "issue is sound\n"
                                       : std::to_string(findings.size()) + " findings\n");
        return findings.empty() ? 0 : 1;
    });
}

int run_extract(const IssueLocation& where, const std::string& out_dir) {
    return guarded("extract", [&] {
        const PackedIssue packed = open_issue(where);
        std::vector<std::string> problems;
        const IssueSources sources = IssueInspector(packed).extract(problems);
        // The sources are written even when problems were found; the problems are reported
        // afterwards and make the exit code 1.
        write_sources_below(out_dir, sources);
        for (const std::string& problem : problems)
            std::cerr << "vxtool extract: " << printable_message(problem) << "\n";
        std::cout << "extracted " << sources.files.size() << " files into " << out_dir << "\n";
        return problems.empty() ? 0 : 1;
    });
}

}  // namespace zo63::vxtool
