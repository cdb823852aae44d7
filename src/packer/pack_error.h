#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace zo63 {

// A source the packer cannot turn into issue data. The message names the file
// (and line, where there is one) and what is wrong, ready for stderr.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a piece of source text comes from, for messages.
struct SourceRef {
    std::string file;
    size_t line = 0;  // 1-based; 0 when the whole file is meant

    std::string describe() const { return line ? file + ":" + std::to_string(line) : file; }
};

[[noreturn]] inline void fail_at(const SourceRef& where, const std::string& what) {
    throw PackError(where.describe() + ": " + what);
}

}  // namespace zo63
