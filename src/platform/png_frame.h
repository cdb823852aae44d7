#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/vga.h"

namespace zo63 {

// Writes the frame as an 8-bit RGB PNG. The bytes depend on the pixels only
// (no time stamp), so equal frames give equal files. The file appears whole
// or not at all: a temporary beside it is renamed into place. On failure the
// reason goes into *error (when given) and the result is false.
bool write_png(const std::filesystem::path& path, const Frame& frame, std::string* error = nullptr);

// The same PNG bytes in memory, for a caller that writes them its own way
// (the machine's screenshots go through its DOS files). Empty on failure.
std::optional<std::vector<uint8_t>> encode_png(const Frame& frame, std::string* error = nullptr);

// Reads an 8-bit RGB or RGBA PNG into a frame (alpha dropped); empty on any error.
std::optional<Frame> read_png(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace zo63
