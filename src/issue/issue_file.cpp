/*
 * Builds and checks the three containers an issue's tables travel in: the issue file, the tables
 * blob and the attach trailer. Every container begins with the same 28-byte header: magic at 0,
 * version at 8, tables size at 12, archive size at 16, archive CRC at 20 and checksum at 24. The
 * header is followed by the bytes from serialize_issue and, in an issue file only, by the archive.
 * Writers append everything first and call seal last, because the checksum covers the finished
 * bytes. Readers check magic, version, length and checksum in that order, then deserialize the
 * tables and check their offsets against the archive size.
 */
#include "issue/issue_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace zo63 {

namespace {

// The three magics differ only in bytes 4 to 6, so a blob or trailer can never pass as an issue
// file.
constexpr uint8_t FILE_MAGIC[8] = {'Z', 'O', '6', '3', 'I', 'S', 'S', 0x1A};
constexpr uint8_t BLOB_MAGIC[8] = {'Z', 'O', '6', '3', 'B', 'L', 'T', 0x1A};
constexpr uint8_t TRAILER_MAGIC[8] = {'Z', 'O', '6', '3', 'A', 'T', 'T', 0x1A};
// Byte offset of the checksum within the header; the field fills bytes 24 to 27, the header's end.
constexpr size_t CRC_AT = 24;  // the checksum field covers everything but itself

// Appends v little-endian, low byte first: 0x12345678 becomes 78 56 34 12.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t get_u32(std::span<const uint8_t> b, size_t at) {
    // The top byte is cast before shifting because a uint8_t promotes to int, and shifting a value
    // of 80h or above left by 24 would overflow int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint32_t crc_update(uint32_t crc, std::span<const uint8_t> bytes) {
    // zlib takes at most 4 GB a call; our inputs are far smaller.
    return static_cast<uint32_t>(::crc32(crc, bytes.data(), static_cast<uInt>(bytes.size())));
}

// The file's CRC-32 over every byte but the checksum field itself.
uint32_t checksum_without_field(std::span<const uint8_t> bytes) {
    // Hashes bytes 0 to 23, then continues the same CRC from byte 28, skipping the field. Callers
    // must pass at least 28 bytes.
    uint32_t crc = crc_update(0, bytes.first(CRC_AT));
    return crc_update(crc, bytes.subspan(CRC_AT + 4));
}

// Header: magic, version, tables size, archive size, archive CRC, checksum.
std::vector<uint8_t> header_and_tables(const uint8_t (&magic)[8], const Issue& issue,
                                       std::span<const uint8_t> archive) {
    // The tables are serialized first so that their length can go into the header ahead of them.
    const std::vector<uint8_t> tables = serialize_issue(issue);
    std::vector<uint8_t> out(magic, magic + 8);
    put_u32(out, ISSUE_FILE_VERSION);
    put_u32(out, static_cast<uint32_t>(tables.size()));
    put_u32(out, static_cast<uint32_t>(archive.size()));
    put_u32(out, crc32_of(archive));
    // A zero placeholder keeps the later offsets right; seal overwrites it once all bytes are in
    // place.
    put_u32(out, 0);  // the checksum, filled in last
    out.insert(out.end(), tables.begin(), tables.end());
    return out;
}

// Must run after the last byte is appended. Any byte added afterwards would make the stored
// checksum fail on reading.
void seal(std::vector<uint8_t>& bytes) {
    const uint32_t crc = checksum_without_field(bytes);
    for (int i = 0; i < 4; ++i) bytes[CRC_AT + i] = static_cast<uint8_t>(crc >> (8 * i));
}

struct Header {
    uint32_t tables_size = 0;
    uint32_t archive_size = 0;
    uint32_t archive_crc = 0;
    uint32_t checksum = 0;
};

// The checks run in order so the message names the first problem found. Foreign bytes are reported
// as such before any length is checked, and the version is read only once all 28 bytes are known
// to exist.
Header read_header(std::span<const uint8_t> bytes, const uint8_t (&magic)[8], const std::string& name) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), magic, 8) != 0)
        throw IssueFileError(name + ": not an issue file (no ZO63 magic at its start)");
    if (bytes.size() < ISSUE_HEADER_SIZE)
        throw IssueFileError(name + ": truncated (the header is incomplete)");
    const uint32_t version = get_u32(bytes, 8);
    if (version != ISSUE_FILE_VERSION)
        throw IssueFileError(name + ": issue file version " + std::to_string(version) +
                             ", this program reads version " + std::to_string(ISSUE_FILE_VERSION));
    return {get_u32(bytes, 12), get_u32(bytes, 16), get_u32(bytes, 20), get_u32(bytes, 24)};
}

// The tables, checked against the header's archive.
Issue read_tables(std::span<const uint8_t> tables, const Header& header, const std::string& name) {
    // The archive size is also stored inside the tables, so the two copies must agree before the
    // offsets are checked against either.
    Issue issue = deserialize_issue(tables, name);
    if (issue.archive_size != header.archive_size)
        throw IssueFileError(name + ": the tables describe an archive of " +
                             std::to_string(issue.archive_size) + " bytes, the file holds " +
                             std::to_string(header.archive_size));
    if (const auto complaint = tables_outside_archive(issue)) throw IssueFileError(name + ": " + *complaint);
    return issue;
}

}  // namespace

uint32_t crc32_of(std::span<const uint8_t> bytes) {
    return crc_update(0, bytes);
}

std::vector<uint8_t> make_issue_file(const Issue& issue, std::span<const uint8_t> archive) {
    std::vector<uint8_t> out = header_and_tables(FILE_MAGIC, issue, archive);
    out.insert(out.end(), archive.begin(), archive.end());
    seal(out);
    return out;
}

bool looks_like_issue_file(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), FILE_MAGIC, 8) == 0;
}

IssueFileContents read_issue_file(std::span<const uint8_t> bytes, const std::string& name) {
    const Header header = read_header(bytes, FILE_MAGIC, name);
    // The sum is taken in 64 bits so that two large 32-bit sizes cannot wrap. With tables of 5000
    // bytes and an archive of 1,000,000 bytes, exactly 1,005,028 bytes are accepted; one byte
    // fewer or more is rejected.
    const uint64_t expected = uint64_t{ISSUE_HEADER_SIZE} + header.tables_size + header.archive_size;
    if (bytes.size() < expected)
        throw IssueFileError(name + ": truncated (" + std::to_string(bytes.size()) +
                             " bytes, the header announces " + std::to_string(expected) + ")");
    if (bytes.size() > expected)
        throw IssueFileError(name + ": " + std::to_string(bytes.size() - expected) +
                             " bytes after the archive");
    // The checksum is checked only after the length matches, so it always covers exactly the
    // announced bytes.
    if (checksum_without_field(bytes) != header.checksum)
        throw IssueFileError(name + ": checksum mismatch (the file is damaged)");
    IssueFileContents contents;
    contents.issue = read_tables(bytes.subspan(ISSUE_HEADER_SIZE, header.tables_size), header, name);
    // The archive is whatever follows the tables, so it ends at the file's last byte.
    contents.archive_start = ISSUE_HEADER_SIZE + header.tables_size;
    contents.archive_crc = header.archive_crc;
    return contents;
}

std::vector<uint8_t> make_tables_blob(const Issue& issue, std::span<const uint8_t> archive) {
    std::vector<uint8_t> out = header_and_tables(BLOB_MAGIC, issue, archive);
    seal(out);
    return out;
}

TablesBlob read_tables_blob(std::span<const uint8_t> bytes, const std::string& name) {
    const Header header = read_header(bytes, BLOB_MAGIC, name);
    // read_header has already ensured at least 28 bytes, so this subtraction cannot wrap.
    if (bytes.size() - ISSUE_HEADER_SIZE < header.tables_size)
        throw IssueFileError(name + ": truncated tables");
    // Bytes after the tables are cut off before checksumming, because in an executable the blob is
    // followed by unrelated data.
    const auto blob = bytes.first(ISSUE_HEADER_SIZE + header.tables_size);
    if (checksum_without_field(blob) != header.checksum)
        throw IssueFileError(name + ": checksum mismatch (the tables are damaged)");
    return {read_tables(blob.subspan(ISSUE_HEADER_SIZE), header, name), header.archive_crc};
}

std::optional<TablesBlob> find_tables_blob(std::span<const uint8_t> executable) {
    auto at = executable.begin();
    while (true) {
        // Each pass searches from the current position. A match that fails to read moves the
        // position one byte past that match's start, so later occurrences are still tried and the
        // loop ends when no magic remains.
        at = std::search(at, executable.end(), std::begin(BLOB_MAGIC), std::end(BLOB_MAGIC));
        if (at == executable.end()) return std::nullopt;
        try {
            // The span runs from the magic to the end of the executable; read_tables_blob itself
            // limits it to header plus tables.
            return read_tables_blob(executable.subspan(at - executable.begin()), "blob");
        } catch (const IssueFileError&) {
            ++at;  // the magic as a constant in the code, or a damaged copy: look further
        }
    }
}

// Eight magic bytes, then the 64-bit size as two little-endian halves: 0x100000010 is written as
// 10 00 00 00, then 01 00 00 00.
std::vector<uint8_t> attach_trailer(uint64_t issue_file_size) {
    std::vector<uint8_t> out(std::begin(TRAILER_MAGIC), std::end(TRAILER_MAGIC));
    put_u32(out, static_cast<uint32_t>(issue_file_size));
    put_u32(out, static_cast<uint32_t>(issue_file_size >> 32));
    return out;
}

std::optional<uint64_t> attached_issue_size(std::span<const uint8_t> tail) {
    if (tail.size() != ATTACH_TRAILER_SIZE || std::memcmp(tail.data(), TRAILER_MAGIC, 8) != 0)
        return std::nullopt;
    // The two halves are joined in 64 bits so that a size of 4 GiB or more survives the round trip
    // through attach_trailer.
    return get_u32(tail, 8) | (uint64_t{get_u32(tail, 12)} << 32);
}

std::string installed_issue_path(const std::string& executable) {
    // Goes up from the executable's directory: /usr/bin/zo63 gives /usr/bin, then
    // /usr/share/zo63/issue.zo63.
    const std::filesystem::path bin = std::filesystem::path(executable).parent_path();
    return (bin.parent_path() / "share" / "zo63" / "issue.zo63").string();
}

std::optional<std::string> tables_outside_archive(const Issue& issue) {
    const uint32_t size = issue.archive_size;
    // The error message says an archive below two bytes cannot hold its magic, so such a size is
    // refused before any offset is examined.
    if (size < 2) return "an archive of " + std::to_string(size) + " bytes cannot hold its magic";
    // Offsets must be strictly below the size, because an offset equal to the size points at the
    // first byte past the archive.
    for (size_t slot = 0; slot < BLOCK_COUNT; ++slot)
        if (issue.block_offsets[slot] >= size)
            return "block " + std::to_string(slot) + " points past the archive";
    for (size_t entry = 0; entry < issue.entry_offsets.size(); ++entry)
        if (issue.entry_offsets[entry] >= size)
            return "entry " + std::to_string(entry) + " points past the archive";
    // CEL offsets count from the CEL block, so they are added to that block's offset. The sum is
    // done in 64 bits so it cannot wrap: a block at 1000 plus a record at 500 is rejected for a
    // 1400-byte archive.
    const uint64_t cels = issue.block_offsets[BLOCK_CEL_ARCHIVE];
    for (const CelDirEntry& record : issue.cel_directory)
        if (cels + record.offset >= size) return "a CEL picture points past the archive";
    return std::nullopt;
}

}  // namespace zo63
