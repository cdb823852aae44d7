// The issue-file reader on any input: it reads or refuses with
// IssueFileError, never crashes; what it accepts has every offset inside its
// archive, the archive as the file's tail, and writes back to the same bytes.
// The same bytes are also searched as an executable for a tables blob and
// read as an attach trailer.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "issue/issue_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zo63;
    const std::span<const uint8_t> bytes(data, size);
    try {
        const IssueFileContents contents = read_issue_file(bytes, "fuzz");
        const Issue& issue = contents.issue;
        if (tables_outside_archive(issue)) std::abort();
        if (contents.archive_start + issue.archive_size != size) std::abort();
        const auto archive = bytes.subspan(contents.archive_start);
        if (crc32_of(archive) != contents.archive_crc) std::abort();
        const auto again = make_issue_file(issue, archive);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
    } catch (const IssueFileError&) {
    }
    if (const auto blob = find_tables_blob(bytes)) {
        if (tables_outside_archive(blob->issue)) std::abort();
    }
    if (size >= ATTACH_TRAILER_SIZE) attached_issue_size(bytes.last(ATTACH_TRAILER_SIZE));
    return 0;
}
