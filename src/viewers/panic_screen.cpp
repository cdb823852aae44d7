#include "viewers/panic_screen.h"

#include "reader/reader.h"

namespace zo63 {

// Placeholder until the hidden screen joins: F10 changes nothing.
void show_panic_screen(Reader&) {}

}  // namespace zo63
