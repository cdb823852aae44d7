#pragma once

#include <cstdint>

namespace zo63 {

class Reader;

void open_article(Reader& reader, uint16_t entry);
void draw_article_page(Reader& reader);

}  // namespace zo63
