#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "issue/issue.h"
#include "issue/issue_tables.h"

namespace zo63 {

// sample_issue.cpp: a C++ source defining
// `std::span<const uint8_t> sample_issue_tables()`, the issue's tables blob
// (make_tables_blob) as a byte array the reader reads at start. The blob holds
// the archive's CRC, so a new archive always changes the source.
std::string issue_cpp_source(const Issue& issue, std::span<const uint8_t> archive);

}  // namespace zo63
