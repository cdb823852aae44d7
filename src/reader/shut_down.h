#pragma once

namespace zo63 {

class Reader;

// The single way out: music stopped, mouse speed put back, screen store
// freed, text mode 3, then the process ends (ProcessEnd).
[[noreturn]] void shut_down(Reader& reader, int exit_code = 0);

}  // namespace zo63
