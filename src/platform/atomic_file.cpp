/*
 * Implements AtomicFile with POSIX calls. open() checks the target with lstat, clears stale
 * temporaries and creates a fresh one; write() and commit() then work on fd_, and commit() renames
 * the temporary over the target. An error sets failed_ and error_, and most later steps skip their
 * work once failed_ is set. discard(), also run by the destructor, closes and removes whatever was
 * not committed.
 */
#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace zo63 {

namespace {

constexpr int SUFFIX_LENGTH = 6;
constexpr int CREATE_ATTEMPTS = 64;

std::filesystem::path folder_of(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

std::string random_suffix() {
    static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // sizeof LETTERS counts the closing NUL, so the top index 61 picks only among the 62 letters
    // and digits.
    std::uniform_int_distribution<size_t> pick(0, sizeof LETTERS - 2);
    std::string suffix;
    for (int i = 0; i < SUFFIX_LENGTH; ++i) suffix += LETTERS[pick(device)];
    return suffix;
}

// Removes what an earlier, killed writer of the same target left behind.
// unlink() removes a planted link itself, never what it points to.
void remove_stale_temporaries(const std::filesystem::path& target) {
    const std::string prefix = temporary_prefix(target.filename().string());
    const std::filesystem::path folder = folder_of(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Only names of exactly the temporary length with this target's prefix go, so temporaries
        // of other targets in the folder remain.
        if (name.size() == prefix.size() + SUFFIX_LENGTH && name.compare(0, prefix.size(), prefix) == 0)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

// Flushes the folder's entry list, so the rename survives a power cut.
void sync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is ignored: the rename has already happened.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string temporary_prefix(const std::string& file_name) {
    return "." + file_name + ".zo63tmp-";
}

std::string write_error_text(int code, const std::filesystem::path& target) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EROFS:
            return "the disk is read-only";
        case ENOENT:
        case ENOTDIR:
            return "the folder does not exist";
        case EISDIR:
        case ENOTEMPTY:
        case EEXIST:
            // These codes arise when a folder occupies the target name.
            return "a folder named " + target.filename().string() + " is in the way";
        case ENAMETOOLONG:
            return "the name is too long";
        default:
            return std::strerror(code);
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::set_error(std::string reason) {
    error_ = std::move(reason);
    failed_ = true;
    return false;
}

void AtomicFile::fail(std::string reason) {
    if (!failed_) set_error(std::move(reason));
}

bool AtomicFile::open(const std::filesystem::path& target) {
    // Closing and removing any earlier temporary lets one object be opened again.
    discard();
    target_ = target;
    failed_ = false;
    error_.clear();
    if (target.filename().empty()) return set_error("no file name");
    struct stat st {};
    // lstat judges a link at the target itself; links pass, since the rename replaces a link
    // instead of following it.
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return set_error(write_error_text(EISDIR, target));
    if (exists && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return set_error(target.filename().string() + " is not a plain file");
    remove_stale_temporaries(target);
    const std::string prefix = (folder_of(target) / temporary_prefix(target.filename().string())).string();
    // Retries only on EEXIST, a name already taken; after 64 such clashes the error reads "no free
    // temporary name".
    for (int attempt = 0; attempt < CREATE_ATTEMPTS && fd_ < 0; ++attempt) {
        temporary_ = prefix + random_suffix();
        // 0666 lets the kernel apply the umask to a new file.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int code = errno;
        temporary_.clear();
        return set_error(code == EEXIST ? "no free temporary name" : write_error_text(code, target));
    }
    // Only a plain file's mode is copied; a new file, or one replacing a link, keeps the
    // umask-derived mode.
    if (exists && S_ISREG(st.st_mode)) ::fchmod(fd_, st.st_mode & 07777);  // a replaced file keeps its mode
    return true;
}

bool AtomicFile::write(const void* data, size_t size) {
    // Writing before a successful open repeats open's reason.
    if (fd_ < 0) return set_error(error_.empty() ? "the file is not open" : error_);
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    // Once fail() has spoilt the file nothing more is written, and the result is false whenever
    // bytes were left unwritten.
    while (done < size && !failed_) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return set_error(write_error_text(errno, target_));
        // A write of zero bytes is taken as a full disk, so the loop cannot spin.
        if (n == 0) return set_error(write_error_text(ENOSPC, target_));
        done += static_cast<size_t>(n);
    }
    return done == size;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return set_error(error_.empty() ? "the file is not open" : error_);
    // fsync is skipped once spoilt, but close always runs and fd_ is reset either way.
    if (!failed_ && ::fsync(fd_) != 0) set_error(write_error_text(errno, target_));
    if (::close(fd_) != 0 && !failed_) set_error(write_error_text(errno, target_));
    fd_ = -1;
    struct stat st {};
    // A folder may have appeared at the target since open(), so it is checked again before the
    // rename.
    if (!failed_ && ::lstat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        set_error(write_error_text(EISDIR, target_));
    if (!failed_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        // A second run writing the same name at the same time clears our temporary as a stale one.
        const bool vanished = errno == ENOENT && ::lstat(folder_of(target_).c_str(), &st) == 0;
        set_error(vanished ? "another run was writing the same file" : write_error_text(errno, target_));
    }
    // On any failure the temporary is removed and the target is left as it was.
    if (failed_) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    sync_folder(folder_of(target_));
    return true;
}

void AtomicFile::discard() {
    // Calling it again, or after commit(), does nothing, since fd_ and temporary_ are already
    // cleared.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool write_file_atomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                           std::string* error) {
    AtomicFile file;
    // Each step runs only when the earlier ones succeeded; on failure the destructor removes the
    // temporary.
    const bool ok = file.open(target) && file.write(bytes) && file.commit();
    if (!ok && error) *error = file.error();
    return ok;
}

}  // namespace zo63
