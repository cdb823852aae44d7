#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "issue/issue.h"

namespace zo63 {

// issue.tables: the Issue in a binary file beside the archive, so that tools
// can read a packed issue without the reader's compiled-in copy.
// Layout: "ZO63TBL" 1Ah, a 32-bit version, then each field in the order of
// the Issue record; variable fields with a 32-bit length first; all
// little-endian.
std::vector<uint8_t> serialize_issue(const Issue& issue);

// Reads issue.tables; throws PackError("<name>: ...") for a damaged file.
Issue deserialize_issue(std::span<const uint8_t> bytes, const std::string& name);

// sample_issue.cpp: a C++ source defining `zo63::Issue make_sample_issue()`
// with the tables as byte arrays; the font comes from reader_font(). It also
// names a checksum of the archive, so that a new archive always changes it.
std::string issue_cpp_source(const Issue& issue, std::span<const uint8_t> archive);

}  // namespace zo63
