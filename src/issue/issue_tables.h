#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "issue/issue.h"

namespace zo63 {

// A damaged, foreign or inconsistent issue file or tables blob. The message
// names the file and says what is wrong, ready for standard error.
class IssueFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tables of an Issue as bytes, for the issue file and the tools.
// Layout: "ZO63TBL" 1Ah, a 32-bit version, then each field in the order of
// the Issue record; variable fields with a 32-bit length first; all
// little-endian.
std::vector<uint8_t> serialize_issue(const Issue& issue);

// Reads serialized tables; throws IssueFileError("<name>: ...") for damaged bytes.
Issue deserialize_issue(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace zo63
