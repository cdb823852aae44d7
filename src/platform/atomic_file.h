#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zo63 {

// The one way every program of the project writes a file: whole or not at
// all, and never through a name someone else planted.
//
// open() creates a temporary `.NAME.zo63tmp-XXXXXX` beside the target,
// exclusively and without following links (O_CREAT|O_EXCL|O_NOFOLLOW), so a
// link planted at any name we use is never written through. commit() flushes
// the bytes to disk, renames the temporary over the target (a link at the
// target is replaced, not followed) and flushes the folder. A new file gets
// 0666 & ~umask; a replaced plain file keeps its mode. Temporaries left
// behind by a killed run are removed by the next open() of the same target.
// Anything not committed is removed when the object goes away.
//
// error() says why a step failed, short and human ("the disk is full",
// "a folder named X is in the way"), for a message or an on-screen notice.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open(const std::filesystem::path& target);
    // False (and the file is spoilt: commit() will fail) when not every byte was written.
    bool write(const void* data, size_t size);
    bool write(std::span<const uint8_t> bytes) { return write(bytes.data(), bytes.size()); }
    // Marks the file as spoilt with the given reason (e.g. a simulated full disk).
    void fail(std::string reason);
    bool commit();
    void discard();

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temporary_; }
    const std::string& error() const { return error_; }

private:
    bool set_error(std::string reason);

    std::filesystem::path target_, temporary_;
    int fd_ = -1;
    bool failed_ = false;
    std::string error_;
};

// Writes `bytes` to `target` through an AtomicFile. On failure returns false
// with the reason in *error (when given).
bool write_file_atomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                           std::string* error = nullptr);

// The short reason for a failed file operation on `target` with errno `code`.
std::string write_error_text(int code, const std::filesystem::path& target);

// The prefix of the temporaries of `target`'s file name: ".NAME.zo63tmp-".
std::string temporary_prefix(const std::string& file_name);

}  // namespace zo63
