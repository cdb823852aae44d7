#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The few host file operations the program needs before a machine exists:
// reading the issue it carries or is given.

namespace zo63 {

// The size of a regular file; nothing when it is missing or not a plain file.
std::optional<uint64_t> host_file_size(const std::string& path);

// `count` bytes from `offset`; nothing when the file cannot be opened or is
// shorter.
std::optional<std::vector<uint8_t>> read_host_file_range(const std::string& path, uint64_t offset,
                                                         size_t count);

}  // namespace zo63
