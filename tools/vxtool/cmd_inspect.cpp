// vxtool list, extract and verify: reading a packed issue back.
#include <filesystem>
#include <iostream>

#include "issue_commands.h"
#include "packer/inspect.h"
#include "packer/packer.h"
#include "platform/printable.h"

#ifndef ZO63_BUILD_ISSUE_DIR
#define ZO63_BUILD_ISSUE_DIR "issue"
#endif

namespace zo63::vxtool {

namespace fs = std::filesystem;

namespace {

PackedIssue open_issue(const IssueLocation& where) {
    if (!where.issue_src.empty()) return pack_issue(load_issue_sources(where.issue_src));
    const fs::path dir = ZO63_BUILD_ISSUE_DIR;
    const fs::path tables = where.tables.empty() ? dir / "issue.tables" : fs::path(where.tables);
    const fs::path archive = where.archive.empty() ? dir / "archive.bin" : fs::path(where.archive);
    return read_packed_issue(tables, archive);
}

template <typename Command>
int guarded(const char* name, Command&& command) {
    try {
        return command();
    } catch (const PackError& e) {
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

int run_verify(const IssueLocation& where) {
    return guarded("verify", [&] {
        const PackedIssue packed = open_issue(where);
        const auto findings = IssueInspector(packed).verify();
        for (const std::string& finding : findings) std::cout << finding << "\n";
        std::cout << (findings.empty() ? "issue is sound\n" : std::to_string(findings.size()) + " findings\n");
        return findings.empty() ? 0 : 1;
    });
}

int run_extract(const IssueLocation& where, const std::string& out_dir) {
    return guarded("extract", [&] {
        const PackedIssue packed = open_issue(where);
        std::vector<std::string> problems;
        const IssueSources sources = IssueInspector(packed).extract(problems);
        for (const auto& [path, bytes] : sources.files) write_file_if_changed(fs::path(out_dir) / path, bytes);
        for (const std::string& problem : problems) std::cerr << "vxtool extract: " << printable_message(problem) << "\n";
        std::cout << "extracted " << sources.files.size() << " files into " << out_dir << "\n";
        return problems.empty() ? 0 : 1;
    });
}

}  // namespace zo63::vxtool
