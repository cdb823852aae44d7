#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "content/dcl.h"
#include "packer/packer.h"

// Reading a packed issue back: its streams, a listing, a verification and the
// extraction into a source folder that packs to the same archive.

namespace zo63 {

// The stream at an archive offset, decoded from the bytes up to the next
// stream's start (a stream that does not end there is broken).
struct UnpackedStream {
    uint32_t offset = 0;
    uint32_t packed_size = 0;
    DclResult result = DclResult::ok;
    std::vector<uint8_t> data;
};

class IssueInspector {
public:
    explicit IssueInspector(const PackedIssue& packed);

    UnpackedStream unpack(uint32_t offset) const;
    UnpackedStream unpack_cel(size_t index) const;

    // One line per entry with an item, fixed block and CEL: number, place on
    // the menu, type, title, packed and unpacked size.
    std::vector<std::string> list() const;

    // Every rule the issue breaks; empty when it is sound.
    std::vector<std::string> verify() const;

    // The issue as a source folder (issue-src layout), plus every item as the
    // archive holds it under raw/. Problems that leave a file out are added
    // to `problems`.
    IssueSources extract(std::vector<std::string>& problems) const;

private:
    void verify_blocks(std::vector<std::string>& findings) const;
    void verify_cels(std::vector<std::string>& findings) const;
    void verify_program_data(std::vector<std::string>& findings) const;

    const PackedIssue& packed_;
    std::vector<uint32_t> starts_;  // every stream start and block boundary, ascending, archive end last
};

// Reads an issue from its tables file and the file carrying its archive at
// the tail (the reader's executable or archive.bin). Throws PackError.
// Refuses an archive that does not start with its magic where the tables
// expect it.
PackedIssue read_packed_issue(const std::filesystem::path& tables, const std::filesystem::path& carrier);

// Reads an issue from an issue file (issue.zo63) or a reader executable:
// an issue attached to it, or its compiled-in tables with the archive at its
// tail or, when stripped, in ../share/zo63/issue.zo63 beside its folder.
// Throws PackError or IssueFileError naming the file and what is wrong.
PackedIssue read_issue_or_reader(const std::filesystem::path& path);

}  // namespace zo63
