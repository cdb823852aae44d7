// The packer's only contact with the host's files: reading a source folder and
// writing its outputs whole or not at all.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>

#include "packer/inspect.h"
#include "packer/issue_tables.h"
#include "packer/pack_error.h"
#include "packer/sources.h"
#include "platform/atomic_file.h"

namespace zo63 {

namespace fs = std::filesystem;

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
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        sources.put(fs::relative(it->path(), dir).generic_string(), read_whole_file(it->path()));
    }
    if (error) throw PackError(dir.string() + ": " + error.message());
    return sources;
}

bool write_file_if_changed(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    // Only a plain file counts as unchanged: a link at the name is replaced, never read or written through.
    if (fs::symlink_status(path, error).type() == fs::file_type::regular && fs::file_size(path, error) == bytes.size() &&
        read_whole_file(path) == bytes)
        return false;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    std::string reason;
    if (!write_file_atomically(path, bytes, &reason)) throw PackError(path.string() + ": cannot write (" + reason + ")");
    return true;
}

}  // namespace zo63

namespace zo63 {

PackedIssue read_packed_issue(const fs::path& tables, const fs::path& carrier) {
    PackedIssue packed;
    packed.issue = deserialize_issue(read_whole_file(tables), tables.string());
    std::vector<uint8_t> file = read_whole_file(carrier);
    if (file.size() < packed.issue.archive_size)
        throw PackError(carrier.string() + ": shorter than the archive it should carry (" +
                        std::to_string(packed.issue.archive_size) + " bytes)");
    packed.archive.assign(file.end() - packed.issue.archive_size, file.end());
    return packed;
}

}  // namespace zo63
