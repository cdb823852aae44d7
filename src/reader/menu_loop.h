#pragma once

#include <cstdint>

namespace zo63 {

class Reader;

// The menu screen's loop; leaves only through shut_down.
[[noreturn]] void run_menu(Reader& reader);
void run_save_mode(Reader& reader);
void select_first_entry(Reader& reader);

}  // namespace zo63
