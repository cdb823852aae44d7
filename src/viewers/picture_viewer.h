#pragma once

#include <cstdint>

namespace zo63 {

class Reader;

void open_picture(Reader& reader, uint16_t entry);

}  // namespace zo63
