#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zo63 {

enum class SeekFrom { start, current, end };

// DOS file handles (INT 21h 3Ch-42h) over the host file system. Names are
// relative to the machine's current directory unless absolute; when no file
// has the exact name, one whose name differs only in case is taken (DOS names
// know no case). Handles are the lowest free numbers from 5 up.
//
// A file made with create() appears whole or not at all (an AtomicFile): the
// bytes go to a temporary file beside it, and close() renames it over the name
// only when every write succeeded. A failed write, or a close that cannot
// commit, leaves any earlier file of that name as it was and reports the
// failure; last_error() then says why, short and human.
class DosFiles {
public:
    explicit DosFiles(std::filesystem::path current_directory = std::filesystem::current_path());
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    std::optional<uint16_t> open_read(std::string_view name);            // 3Dh AL=0
    std::optional<uint16_t> create(std::string_view name);               // 3Ch CX=20h
    size_t read(uint16_t handle, uint8_t* buffer, size_t count);         // 3Fh
    size_t write(uint16_t handle, const uint8_t* buffer, size_t count);  // 40h
    // 42h: the new position from the start, or empty on failure (before the start, bad handle).
    std::optional<int64_t> seek(uint16_t handle, int64_t distance, SeekFrom from);
    // 3Eh. For a created file: commit (rename into place). False when a write or the commit failed.
    bool close(uint16_t handle);
    bool exists(std::string_view name) const;
    // Whether any entry (file, folder, link, even a dangling one) has the name, in any case.
    bool name_taken(std::string_view name) const;
    // Why the last failed create, write or close failed ("the disk is full").
    const std::string& last_error() const { return last_error_; }

    const std::filesystem::path& current_directory() const { return cwd_; }

    // Called with the file's path each time a created file has appeared whole
    // (a front end that keeps files elsewhere, such as a browser's storage,
    // learns of them this way).
    void set_commit_hook(std::function<void(const std::filesystem::path&)> hook) {
        commit_hook_ = std::move(hook);
    }

    // Fault injection for tests: after this many more bytes written in total,
    // every write fails as on a full disk. Empty: no limit.
    void set_write_budget(std::optional<uint64_t> bytes) { write_budget_ = bytes; }

private:
    struct OpenFile;
    std::filesystem::path resolve(std::string_view name) const;
    std::optional<uint16_t> add(std::unique_ptr<OpenFile> file);

    std::filesystem::path cwd_;
    std::map<uint16_t, std::unique_ptr<OpenFile>> open_;
    std::optional<uint64_t> write_budget_;
    std::string last_error_;
    std::function<void(const std::filesystem::path&)> commit_hook_;
};

}  // namespace zo63
