#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "issue/issue.h"

namespace zo63 {

// Where the reader takes its issue from (the command line and the program).
struct IssueRequest {
    std::string issue_file;  // --issue FILE
    std::string archive;     // --archive FILE: the built-in tables, that file's tail
    std::string executable;  // the running program
};

// The issue to read: its tables and the file whose tail holds its archive.
struct IssueChoice {
    Issue issue;
    std::string carrier;
    uint32_t carrier_tail = 0;  // bytes behind the archive's end in the carrier
};

// In this order: --issue FILE; --archive FILE with the built-in tables; an
// issue file attached to the executable; the built-in archive at the
// executable's tail; the installed issue file when the tail has lost the
// archive (a stripped executable). When none holds, the built-in issue at the
// executable's tail, whose check then complains. Throws IssueFileError for an
// issue file that cannot be used.
IssueChoice choose_issue(const IssueRequest& request, std::span<const uint8_t> builtin_tables);

}  // namespace zo63
