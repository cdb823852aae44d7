// The packer's only contact with the host's files: reading a source folder and
// writing its outputs whole or not at all.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <span>
#include <system_error>

#include "issue/issue_file.h"
#include "packer/inspect.h"
#include "packer/issue_tables.h"
#include "packer/pack_error.h"
#include "packer/sources.h"
#include "platform/atomic_file.h"

namespace zo63 {

namespace fs = std::filesystem;

// Reads the entire file in binary mode. An empty file gives an empty vector. bad() after the read
// catches I/O errors that stopped the iterator early.
std::vector<uint8_t> read_whole_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PackError(path.string() + ": cannot open (" + std::strerror(errno) + ")");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw PackError(path.string() + ": read error");
    return bytes;
}

IssueSources load_issue_sources(const fs::path& dir) {
    std::error_code error;
    if (!fs::is_directory(dir, error)) throw PackError(dir.string() + ": not a folder");
    IssueSources sources;
    // A path that is not a regular file, whether missing or a folder, gives nullopt, so callers
    // can tell absent from unreadable. A read failure throws. Both lambdas copy dir, so they stay
    // valid after the caller's path is gone.
    sources.load = [dir](const std::string& path) -> std::optional<std::vector<uint8_t>> {
        std::error_code missing;
        if (!fs::is_regular_file(dir / path, missing)) return std::nullopt;
        return read_whole_file(dir / path);
    };
    // Lists only the regular files directly inside folder, with no recursion. A missing folder, or
    // any iteration error, ends the list with the names found so far, possibly none.
    sources.names_in = [dir](const std::string& folder) {
        std::vector<std::string> names;
        std::error_code ignored;
        for (fs::directory_iterator it(dir / folder, ignored), end; !ignored && it != end;
             it.increment(ignored))
            if (it->is_regular_file(ignored)) names.push_back(it->path().filename().string());
        return names;
    };
    return sources;
}

// Returns true when it wrote and false when the file already held exactly these bytes, so
// unchanged outputs are left untouched. The size is compared before the file is read.
bool write_file_if_changed(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    // Only a plain file counts as unchanged: a link at the name is replaced, never read or written through.
    if (fs::symlink_status(path, error).type() == fs::file_type::regular &&
        fs::file_size(path, error) == bytes.size() && read_whole_file(path) == bytes)
        return false;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    std::string reason;
    // The new content goes through write_file_atomically, so the file is either replaced whole or
    // the call throws with the reason.
    if (!write_file_atomically(path, bytes, &reason))
        throw PackError(path.string() + ": cannot write (" + reason + ")");
    return true;
}

namespace {

// Makes `folder` (a path relative to `root`) one level at a time; a level that
// exists must be a real folder, not a link to one and not a file.
void make_real_folders(const fs::path& root, const fs::path& folder) {
    fs::path at = root;
    for (const fs::path& level : folder) {
        at /= level;
        std::error_code error;
        // symlink_status does not follow links, so a link to a folder is seen as a link and
        // refused, not entered.
        const fs::file_type type = fs::symlink_status(at, error).type();
        if (type == fs::file_type::directory) continue;
        if (type == fs::file_type::symlink)
            throw PackError(at.string() + ": is a link, not a folder; nothing is written through it");
        if (type != fs::file_type::not_found) throw PackError(at.string() + ": is in the way of a folder");
        // A false return with no error means the folder appeared meanwhile. Only a real error
        // throws.
        if (!fs::create_directory(at, error) && error)
            throw PackError(at.string() + ": cannot make the folder (" + error.message() + ")");
    }
}

}  // namespace

// Every path is checked and every folder made before any file is written, so a bad path stops the
// call with no file written. Returns the number of files actually rewritten.
size_t write_sources_below(const fs::path& root, const IssueSources& sources) {
    std::error_code error;
    fs::create_directories(root, error);
    std::set<fs::path> folders;
    for (const auto& entry : sources.files) {
        const fs::path relative(entry.first);
        // Absolute paths and any ".." component are refused. Example: "a/../b" is refused even
        // though it would stay below root.
        if (relative.is_absolute() || std::ranges::find(relative, "..") != relative.end())
            throw PackError(entry.first + ": not a path below the output folder");
        // A file at the top level has an empty parent, for which make_real_folders walks no
        // levels. The set makes each folder once.
        folders.insert(relative.parent_path());
    }
    for (const fs::path& folder : folders) make_real_folders(root, folder);
    size_t written = 0;
    // Each bool adds 1 for a rewritten file and 0 for an unchanged one.
    for (const auto& [path, bytes] : sources.files) written += write_file_if_changed(root / path, bytes);
    return written;
}

}  // namespace zo63

namespace zo63 {

namespace {

// The archive must start with its magic, and so must the CEL sub-archive: an
// archive of another issue is refused rather than listed wrongly.
void check_archive_matches(const PackedIssue& packed, const std::string& name) {
    const auto& a = packed.archive;
    const uint32_t cels = packed.issue.block_offsets[BLOCK_CEL_ARCHIVE];
    // Requires at + 2 ≤ size, so an offset past the end reads as "no magic" rather than reading
    // outside the archive.
    const auto magic_at = [&a](size_t at) { return at + 2 <= a.size() && a[at] == 'V' && a[at + 1] == 'X'; };
    if (!magic_at(0) || !magic_at(cels))
        throw PackError(name + ": holds no archive of these tables (no VX where they expect it)");
}

PackedIssue from_issue_file(std::span<const uint8_t> bytes, const std::string& name) {
    IssueFileContents contents = read_issue_file(bytes, name);
    // The archive is every byte after archive_start.
    const auto archive = bytes.subspan(contents.archive_start);
    return {std::move(contents.issue), {archive.begin(), archive.end()}};
}

// A reader executable: an attached issue file, or its compiled-in tables with
// the archive at its tail or, once stripped, in its installed issue file.
std::optional<PackedIssue> from_reader(std::span<const uint8_t> bytes, const fs::path& path) {
    const std::string name = path.string();
    if (bytes.size() >= ATTACH_TRAILER_SIZE) {
        // A trailer at the very end gives the attached issue's length. The issue file lies right
        // before the trailer.
        if (const auto length = attached_issue_size(bytes.last(ATTACH_TRAILER_SIZE))) {
            const auto rest = bytes.first(bytes.size() - ATTACH_TRAILER_SIZE);
            if (*length > rest.size()) throw IssueFileError(name + ": the attached issue is truncated");
            return from_issue_file(rest.last(*length), name + " (attached issue)");
        }
    }
    std::optional<TablesBlob> blob = find_tables_blob(bytes);
    if (!blob) return std::nullopt;
    const uint32_t size = blob->issue.archive_size;
    // The tail is taken as the archive only when the CRC of the last archive_size bytes matches
    // the one stored with the tables. A stripped reader fails this check and falls through to its
    // installed issue file.
    if (bytes.size() >= size && crc32_of(bytes.last(size)) == blob->archive_crc)
        return PackedIssue{std::move(blob->issue), {bytes.end() - size, bytes.end()}};
    const fs::path installed = installed_issue_path(fs::absolute(path).string());
    std::error_code error;
    if (!fs::is_regular_file(installed, error))
        throw PackError(name + ": a reader whose archive is gone (stripped?) and no " + installed.string());
    return from_issue_file(read_whole_file(installed), installed.string());
}

}  // namespace

PackedIssue read_packed_issue(const fs::path& tables, const fs::path& carrier) {
    PackedIssue packed;
    packed.issue = deserialize_issue(read_whole_file(tables), tables.string());
    std::vector<uint8_t> file = read_whole_file(carrier);
    if (file.size() < packed.issue.archive_size)
        throw PackError(carrier.string() + ": shorter than the archive it should carry (" +
                        std::to_string(packed.issue.archive_size) + " bytes)");
    // The archive is the last archive_size bytes of the carrier; anything before it is ignored.
    packed.archive.assign(file.end() - packed.issue.archive_size, file.end());
    check_archive_matches(packed, carrier.string());
    return packed;
}

PackedIssue read_issue_or_reader(const fs::path& path) {
    const std::vector<uint8_t> bytes = read_whole_file(path);
    // An issue file is tried first, then a reader. from_reader returns nullopt when it finds no
    // tables, which leads to the error below.
    if (looks_like_issue_file(bytes)) return from_issue_file(bytes, path.string());
    if (auto packed = from_reader(bytes, path)) return std::move(*packed);
    throw PackError(path.string() + ": neither an issue file nor a zo63 reader");
}

}  // namespace zo63
