#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "issue/issue.h"
#include "issue/issue_tables.h"

// issue.zo63: one issue (its tables and its content archive) in one checked
// file, and the two other places an issue's tables travel: the blob compiled
// into the reader, and the trailer behind an issue file attached to a reader.
// The byte layout is documented in docs/issue-file.md.

namespace zo63 {

inline constexpr uint32_t ISSUE_FILE_VERSION = 1;
inline constexpr size_t ISSUE_HEADER_SIZE = 28;
inline constexpr size_t ATTACH_TRAILER_SIZE = 16;

// zlib's CRC-32 of `bytes`.
uint32_t crc32_of(std::span<const uint8_t> bytes);

// The whole issue file: header, tables, then the archive, so that the archive
// sits at the file's tail exactly where the reader looks for it.
std::vector<uint8_t> make_issue_file(const Issue& issue, std::span<const uint8_t> archive);

// A checked issue file: its tables and where its archive lies in the bytes.
struct IssueFileContents {
    Issue issue;
    size_t archive_start = 0;  // the archive is bytes[archive_start, archive_start + archive_size)
    uint32_t archive_crc = 0;
};

// Checks and reads a whole issue file. Throws IssueFileError("<name>: ...")
// when it is truncated, foreign, of another version, fails its checksum or
// its tables point past its archive.
IssueFileContents read_issue_file(std::span<const uint8_t> bytes, const std::string& name);

// Whether `bytes` begin like an issue file (its magic), whatever follows.
bool looks_like_issue_file(std::span<const uint8_t> bytes);

// The tables blob compiled into the reader: the header of an issue file
// (another magic; the archive's size and CRC but not the archive) and the
// tables. It survives strip, so the tools find a reader's tables by its magic.
std::vector<uint8_t> make_tables_blob(const Issue& issue, std::span<const uint8_t> archive);

struct TablesBlob {
    Issue issue;
    uint32_t archive_crc = 0;  // CRC-32 of the archive these tables describe
};

// Checks and reads a blob starting at bytes[0] (more bytes may follow).
TablesBlob read_tables_blob(std::span<const uint8_t> bytes, const std::string& name);

// Searches a reader executable for its tables blob: the first occurrence of
// the magic that reads as a sound blob.
std::optional<TablesBlob> find_tables_blob(std::span<const uint8_t> executable);

// The 16 bytes written behind an issue file attached to a reader: a magic and
// the issue file's length.
std::vector<uint8_t> attach_trailer(uint64_t issue_file_size);

// The attached issue file's length when `tail` (a file's last 16 bytes) is a
// trailer.
std::optional<uint64_t> attached_issue_size(std::span<const uint8_t> tail);

// The installed issue file of an executable in PREFIX/bin:
// PREFIX/share/zo63/issue.zo63.
std::string installed_issue_path(const std::string& executable);

// Every offset and size in the tables lies inside an archive of
// issue.archive_size bytes; the complaint otherwise.
std::optional<std::string> tables_outside_archive(const Issue& issue);

}  // namespace zo63
