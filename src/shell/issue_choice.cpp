/*
 * Picks the issue tables and the carrier file whose tail holds the archive, trying the explicit
 * options first, then an issue attached to the executable, then the built-in archive, then an
 * installed issue file. Each issue file is read whole from the host and checked by
 * read_issue_file, and problems surface as IssueFileError. carrier_tail tells the reader how many
 * bytes lie past the archive's end.
 */
#include "shell/issue_choice.h"

#include "issue/issue_file.h"
#include "platform/host_files.h"

namespace zo63 {

namespace {

// A whole issue file at `path`, checked; it carries its own archive at its tail.
IssueChoice open_issue_file(const std::string& path) {
    const auto size = host_file_size(path);
    if (!size) throw IssueFileError(path + ": cannot open the issue file");
    const auto bytes = read_host_file_range(path, 0, *size);
    if (!bytes) throw IssueFileError(path + ": cannot read the issue file");
    IssueFileContents contents = read_issue_file(*bytes, path);
    // A standalone issue file ends with its archive, so nothing lies behind it and carrier_tail is
    // 0.
    return {std::move(contents.issue), path, 0};
}

// An issue file that `vxtool attach` put behind the executable, followed by
// its trailer.
std::optional<IssueChoice> attached_issue(const std::string& executable, uint64_t size) {
    if (size < ATTACH_TRAILER_SIZE) return std::nullopt;
    const auto tail = read_host_file_range(executable, size - ATTACH_TRAILER_SIZE, ATTACH_TRAILER_SIZE);
    // An unreadable tail, or a trailer that attached_issue_size does not recognise, means there is
    // no attached issue rather than an error.
    const auto length = tail ? attached_issue_size(*tail) : std::nullopt;
    if (!length) return std::nullopt;
    const std::string name = executable + " (attached issue)";
    // Checked before subtracting, so a length too large for the file cannot push the offset below
    // zero.
    if (*length > size - ATTACH_TRAILER_SIZE) throw IssueFileError(name + ": truncated");
    // With executable size S, trailer size T and issue length L, the issue occupies bytes S-T-L up
    // to S-T.
    const auto bytes = read_host_file_range(executable, size - ATTACH_TRAILER_SIZE - *length, *length);
    if (!bytes) throw IssueFileError(name + ": cannot be read");
    IssueFileContents contents = read_issue_file(*bytes, name);
    // The executable is the carrier, and its archive ends just before the trailer, hence
    // carrier_tail ATTACH_TRAILER_SIZE.
    return IssueChoice{std::move(contents.issue), executable, ATTACH_TRAILER_SIZE};
}

// Whether the executable's last archive_size bytes are the built-in archive.
bool tail_holds_archive(const std::string& executable, uint64_t size, const TablesBlob& builtin) {
    const uint32_t archive_size = builtin.issue.archive_size;
    if (size < archive_size) return false;
    const auto tail = read_host_file_range(executable, size - archive_size, archive_size);
    // The built-in archive is identified by the CRC-32 recorded in the built-in tables, not by its
    // size alone.
    return tail && crc32_of(*tail) == builtin.archive_crc;
}

}  // namespace

IssueChoice choose_issue(const IssueRequest& request, std::span<const uint8_t> builtin_tables) {
    if (!request.issue_file.empty()) return open_issue_file(request.issue_file);
    TablesBlob builtin = read_tables_blob(builtin_tables, "the built-in issue");
    if (!request.archive.empty()) return {std::move(builtin.issue), request.archive, 0};
    const std::string& executable = request.executable;
    // An executable whose size cannot be read counts as empty, so neither an attached issue nor
    // the built-in tail is found.
    const uint64_t size = host_file_size(executable).value_or(0);
    if (auto attached = attached_issue(executable, size)) return std::move(*attached);
    if (!tail_holds_archive(executable, size, builtin)) {
        const std::string installed = installed_issue_path(executable);
        if (host_file_size(installed)) return open_issue_file(installed);
    }
    // The fallback keeps the executable as carrier even when its tail failed the CRC, which leaves
    // the complaint to the archive check.
    return {std::move(builtin.issue), executable, 0};
}

}  // namespace zo63
