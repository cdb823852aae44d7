#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zo63 {

// The files of an issue's source folder, by path relative to the folder
// ('/'-separated: "menu.txt", "articles/intro.txt"). Tests fill one in memory;
// load_issue_sources reads a folder into one.
struct IssueSources {
    std::map<std::string, std::vector<uint8_t>> files;

    void put(const std::string& path, std::vector<uint8_t> bytes) { files[path] = std::move(bytes); }
    void put_text(const std::string& path, std::string_view text) { files[path].assign(text.begin(), text.end()); }
    bool has(const std::string& path) const { return files.count(path) != 0; }
    // The file's bytes; throws PackError("<path>: missing") when absent.
    const std::vector<uint8_t>& need(const std::string& path) const;
    std::string_view text(const std::string& path) const;
    // Paths directly in `folder` (no deeper) ending with `suffix`, in order.
    std::vector<std::string> list(std::string_view folder, std::string_view suffix) const;
};

// Reads every regular file below `dir`; throws PackError when it cannot.
IssueSources load_issue_sources(const std::filesystem::path& dir);

// Writes `bytes` to `path` whole or not at all (an AtomicFile), and only when the file does not already hold exactly these bytes, so
// that builds depending on it are not redone. Returns whether it wrote.
// Throws PackError when it cannot write.
bool write_file_if_changed(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Reads a whole file; throws PackError when it cannot.
std::vector<uint8_t> read_whole_file(const std::filesystem::path& path);

}  // namespace zo63
