#pragma once

#include <cstdint>
#include <string>

// vxtool's codec commands; vxtool.cpp wires them to the command line. Each
// returns the process exit code and reports problems on standard error.
namespace zo63::vxtool {

// The default limit of --max-size: 1 GB.
inline constexpr uint64_t DEFAULT_MAX_SIZE = uint64_t{1} << 30;

// Compresses the file `in` into a DCL stream `out` ("-": standard input or
// output); an input longer than `max_size` bytes fails and writes nothing.
int run_implode(const std::string& in, const std::string& out, uint64_t max_size = DEFAULT_MAX_SIZE);
// Decodes the DCL stream `in` into `out`; a damaged stream, or one decoding
// to more than `max_size` bytes, writes nothing and fails.
int run_explode(const std::string& in, const std::string& out, uint64_t max_size = DEFAULT_MAX_SIZE);

}  // namespace zo63::vxtool
