/*
 * Answers two host questions without throwing: the size of a regular file, and an exact byte range
 * read from a file. Each returns an empty optional on any failure.
 */
#include "platform/host_files.h"

#include <filesystem>
#include <fstream>

namespace zo63 {

std::optional<uint64_t> host_file_size(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

std::optional<std::vector<uint8_t>> read_host_file_range(const std::string& path, uint64_t offset,
                                                         size_t count) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // A short read fails here and gives nothing, never a partial vector. For example, asking for
    // 10 bytes from offset 95 of a 100-byte file gives nothing.
    if (!in || in.gcount() != static_cast<std::streamsize>(count)) return std::nullopt;
    return bytes;
}

}  // namespace zo63
