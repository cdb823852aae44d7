#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zo63 {

// The files of an issue's source folder, by path relative to the folder
// ('/'-separated: "menu.txt", "articles/intro.txt"). Tests fill one in memory;
// load_issue_sources gives one that reads a folder's files only when the
// packer asks for them, so unrelated files in the folder cost nothing.
struct IssueSources {
    // The files at hand (in memory, or read so far from the folder).
    mutable std::map<std::string, std::vector<uint8_t>> files;
    // Where files not at hand come from: a file's bytes (nothing when absent),
    // and the file names directly in a folder. Empty: memory only.
    std::function<std::optional<std::vector<uint8_t>>(const std::string& path)> load;
    std::function<std::vector<std::string>(const std::string& folder)> names_in;

    void put(const std::string& path, std::vector<uint8_t> bytes) { files[path] = std::move(bytes); }
    void put_text(const std::string& path, std::string_view text) {
        files[path].assign(text.begin(), text.end());
    }
    bool has(const std::string& path) const { return find(path) != nullptr; }
    // The file's bytes; throws PackError("<path>: missing") when absent.
    const std::vector<uint8_t>& need(const std::string& path) const;
    std::string_view text(const std::string& path) const;
    // Paths directly in `folder` (no deeper) ending with `suffix`, in order.
    std::vector<std::string> list(std::string_view folder, std::string_view suffix) const;

private:
    const std::vector<uint8_t>* find(const std::string& path) const;
};

// The source folder `dir`, read file by file as the packer asks; throws
// PackError when it is no folder, or later when a file cannot be read.
IssueSources load_issue_sources(const std::filesystem::path& dir);

// Writes `bytes` to `path` whole or not at all (an AtomicFile), and only when the file does not already hold
// exactly these bytes, so that builds depending on it are not redone. Returns whether it wrote. Throws
// PackError when it cannot write.
bool write_file_if_changed(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Writes every file of `sources` below `root` (each with write_file_if_changed), making the
// subfolders its paths name. Every subfolder is made or checked before the first file is
// written: one that exists as a link or as a file stops the run with a PackError, so nothing
// is written through a planted link. `root` itself may be a link. Returns the files written.
size_t write_sources_below(const std::filesystem::path& root, const IssueSources& sources);

// Reads a whole file; throws PackError when it cannot.
std::vector<uint8_t> read_whole_file(const std::filesystem::path& path);

}  // namespace zo63
