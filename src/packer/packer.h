#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "issue/issue.h"
#include "packer/pack_error.h"
#include "packer/sources.h"

// The packer: turns an issue's sources (see issue-src/README.md) into the
// content archive and the tables the reader carries.

namespace zo63 {

struct PackedIssue {
    Issue issue;                   // archive_size, offsets and directory match `archive`
    std::vector<uint8_t> archive;  // to be appended to the reader's executable
};

struct PackOptions {
    unsigned threads = 0;  // compression threads; 0 uses every core
    // Set: every error goes here (up to error_limit) and packing goes on with
    // the next line or file; pack_issue then throws after the last one.
    std::vector<std::string>* errors = nullptr;
    size_t error_limit = 20;
};

// Converts and checks every source and lays out the archive. Throws PackError
// naming the file (and line) of the first source it cannot use, or, when
// options.errors is set, after collecting them all.
PackedIssue pack_issue(const IssueSources& sources, const PackOptions& options = {});

}  // namespace zo63
