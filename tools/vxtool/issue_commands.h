#pragma once

#include <string>

// vxtool's issue commands; vxtool.cpp wires them to the command line.
namespace zo63::vxtool {

// Where list, extract and verify find the issue. With `issue_src` set they
// pack that folder in memory; otherwise they read the tables file and take
// the archive from the tail of `archive` (the reader's executable, or
// archive.bin). Empty paths mean the build's issue/issue.tables and
// issue/archive.bin.
struct IssueLocation {
    std::string archive;
    std::string tables;
    std::string issue_src;
};

int run_pack(const std::string& src_dir, const std::string& out_dir);
int run_attach(const std::string& executable, const std::string& archive);
int run_list(const IssueLocation& where);
int run_extract(const IssueLocation& where, const std::string& out_dir);
int run_verify(const IssueLocation& where);

}  // namespace zo63::vxtool
