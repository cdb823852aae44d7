#pragma once

namespace zo63 {

class Reader;

// At most one key of the menu's key table, then the type-ahead is emptied.
void handle_menu_key(Reader& reader);

}  // namespace zo63
