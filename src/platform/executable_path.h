#pragma once

#include <string>

namespace zo63 {

// The path of the running program's own file (its tail carries the
// archive). When the path cannot be resolved, a name that still opens the
// same file.
std::string executable_path();

}  // namespace zo63
