#pragma once

#include <string>
#include <vector>

#include "issue/issue.h"

namespace zo63 {

// The rules the issue's tables must keep among themselves: menu lines of 31
// cells with CR LF and a closing NUL, one type and one offset per line, no
// offset for a line that opens nothing, item offsets ascending from 2.
// Returns one finding per broken rule; empty when the tables agree.
std::vector<std::string> check_issue_tables(const Issue& issue);

}  // namespace zo63
