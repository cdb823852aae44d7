#pragma once

// Leaving the program from any depth: the core runs its shutdown steps, then
// throws this; main() catches it and returns the code. Nothing calls exit().

namespace zo63 {

struct ProcessEnd {
    int code = 0;
};

}  // namespace zo63
