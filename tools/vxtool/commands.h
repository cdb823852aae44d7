#pragma once

#include <string>

// vxtool's codec commands; vxtool.cpp wires them to the command line. Each
// returns the process exit code and reports problems on standard error.
namespace zo63::vxtool {

// Compresses the file `in` into a DCL stream `out` ("-": standard input or output).
int run_implode(const std::string& in, const std::string& out);
// Decodes the DCL stream `in` into `out`; a damaged stream writes nothing and fails.
int run_explode(const std::string& in, const std::string& out);

}  // namespace zo63::vxtool
