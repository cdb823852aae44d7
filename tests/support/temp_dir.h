#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zo63::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Whole files in and out; write_file throws when the bytes cannot be written.
void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> read_file(const std::filesystem::path& path);

}  // namespace zo63::testing
