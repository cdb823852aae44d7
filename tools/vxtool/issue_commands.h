#pragma once

#include <string>

// vxtool's issue commands; vxtool.cpp wires them to the command line.
namespace zo63::vxtool {

// Where list, extract and verify find the issue:
// - `issue`: an issue file or a reader executable (stripped or not);
// - `issue_src`: that source folder, packed in memory;
// - `tables` (an issue.tables file) and `archive` (a file carrying the
//   archive at its tail);
// - nothing: the reader installed beside vxtool, else the build's issue file.
struct IssueLocation {
    std::string issue;
    std::string archive;
    std::string tables;
    std::string issue_src;
};

int run_pack(const std::string& src_dir, const std::string& out_dir);
int run_attach(const std::string& executable, const std::string& archive);
// A new executable `out`: the reader's program with `issue_file` attached.
int run_attach_issue(const std::string& reader, const std::string& issue_file, const std::string& out);
int run_list(const IssueLocation& where);
int run_extract(const IssueLocation& where, const std::string& out_dir);
int run_verify(const IssueLocation& where);

}  // namespace zo63::vxtool
