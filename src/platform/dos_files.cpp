#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/atomic_file.h"

namespace zo63 {

namespace {

constexpr uint16_t FIRST_HANDLE = 5;  // 0-4 are the DOS standard handles
constexpr size_t MAX_OPEN_FILES = 250;

bool same_name_ignoring_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool is_plain_file(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The DOS read-only attribute: a file nobody may write to. Creating over it
// fails, as DOS refuses it (also for root, who could write it on the host).
// A link is never followed: it is replaced like any name.
bool is_read_only_file(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// DOS names know no case: when the exact name is missing, a file whose name
// differs only in case stands for it.
std::filesystem::path find_ignoring_case(const std::filesystem::path& path) {
    if (is_plain_file(path)) return path;
    std::error_code ec;
    const std::string wanted = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        if (same_name_ignoring_case(entry.path().filename().string(), wanted) && is_plain_file(entry.path()))
            return entry.path();
    }
    return path;
}

}  // namespace

struct DosFiles::OpenFile {
    int fd = -1;
    // For a created file: the temporary that becomes the file on close.
    std::unique_ptr<AtomicFile> created;
};

DosFiles::DosFiles(std::filesystem::path current_directory) : cwd_(std::move(current_directory)) {}

DosFiles::~DosFiles() {
    // Files still open at the end were never committed: drop their temporaries.
    for (auto& [handle, file] : open_) {
        if (!file->created) ::close(file->fd);
    }
}

std::filesystem::path DosFiles::resolve(std::string_view name) const {
    std::filesystem::path path{std::string(name)};
    return path.is_absolute() ? path : cwd_ / path;
}

std::optional<uint16_t> DosFiles::add(std::unique_ptr<OpenFile> file) {
    if (open_.size() >= MAX_OPEN_FILES) return std::nullopt;
    uint16_t handle = FIRST_HANDLE;
    while (open_.count(handle)) ++handle;  // DOS hands out the lowest free handle
    open_[handle] = std::move(file);
    return handle;
}

std::optional<uint16_t> DosFiles::open_read(std::string_view name) {
    if (name.empty() || open_.size() >= MAX_OPEN_FILES) return std::nullopt;
    std::filesystem::path path = find_ignoring_case(resolve(name));
    if (!is_plain_file(path)) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto file = std::make_unique<OpenFile>();
    file->fd = fd;
    return add(std::move(file));
}

std::optional<uint16_t> DosFiles::create(std::string_view name) {
    if (name.empty() || open_.size() >= MAX_OPEN_FILES) {
        last_error_ = name.empty() ? "no file name" : "too many open files";
        return std::nullopt;
    }
    // An existing file whose name differs only in case is the one replaced.
    std::filesystem::path target = find_ignoring_case(resolve(name));
    if (is_read_only_file(target)) {
        last_error_ = target.filename().string() + " is read-only";
        return std::nullopt;
    }
    auto file = std::make_unique<OpenFile>();
    file->created = std::make_unique<AtomicFile>();
    if (!file->created->open(target)) {
        last_error_ = file->created->error();
        return std::nullopt;
    }
    file->fd = file->created->fd();
    return add(std::move(file));
}

size_t DosFiles::read(uint16_t handle, uint8_t* buffer, size_t count) {
    auto it = open_.find(handle);
    if (it == open_.end()) return 0;
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(it->second->fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

size_t DosFiles::write(uint16_t handle, const uint8_t* buffer, size_t count) {
    auto it = open_.find(handle);
    if (it == open_.end()) return 0;
    AtomicFile* file = it->second->created.get();
    if (!file) return 0;  // opened for reading only: DOS refuses the write
    size_t allowed = count;
    if (write_budget_) allowed = static_cast<size_t>(std::min<uint64_t>(count, *write_budget_));
    const bool written = file->write(buffer, allowed);
    const size_t done = written ? allowed : 0;
    if (write_budget_) *write_budget_ -= done;
    if (done < count) {
        file->fail("the disk is full");  // a short write is a full disk
        last_error_ = file->error();
    }
    return done;
}

std::optional<int64_t> DosFiles::seek(uint16_t handle, int64_t distance, SeekFrom from) {
    auto it = open_.find(handle);
    if (it == open_.end()) return std::nullopt;
    int whence = from == SeekFrom::start ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
    off_t position = ::lseek(it->second->fd, static_cast<off_t>(distance), whence);
    if (position < 0) return std::nullopt;
    return static_cast<int64_t>(position);
}

bool DosFiles::close(uint16_t handle) {
    auto it = open_.find(handle);
    if (it == open_.end()) return false;
    std::unique_ptr<OpenFile> file = std::move(it->second);
    open_.erase(it);
    if (!file->created) return ::close(file->fd) == 0;
    if (file->created->commit()) {
        if (commit_hook_) commit_hook_(file->created->target());
        return true;
    }
    last_error_ = file->created->error();
    return false;
}

bool DosFiles::exists(std::string_view name) const {
    return !name.empty() && is_plain_file(find_ignoring_case(resolve(name)));
}

bool DosFiles::name_taken(std::string_view name) const {
    if (name.empty()) return false;
    const std::filesystem::path path = resolve(name);
    std::error_code ec;
    if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec)
        return true;
    const std::string wanted = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        if (same_name_ignoring_case(entry.path().filename().string(), wanted)) return true;
    }
    return false;
}

}  // namespace zo63
