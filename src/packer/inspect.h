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
PackedIssue read_packed_issue(const std::filesystem::path& tables, const std::filesystem::path& carrier);

}  // namespace zo63
