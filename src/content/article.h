#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/archive.h"

namespace zo63 {

inline constexpr size_t ARTICLE_TEXT_SIZE = 65536;  // one 64 KB segment
inline constexpr size_t MAX_ARTICLE_TEXT = 65535;   // text bytes it holds, then a 0
inline constexpr size_t MAX_ARTICLE_PAGES = 100;
inline constexpr int ARTICLE_PAGE_LINES = 20;
inline constexpr uint8_t ARTICLE_CR = 0x0D;

// The open article: its text followed by one 0 byte, the offset of every
// page's first byte and the index of the last page.
struct ArticleBuffer {
    std::vector<uint8_t> article_text = std::vector<uint8_t>(ARTICLE_TEXT_SIZE, 0);
    std::array<uint16_t, MAX_ARTICLE_PAGES> page_starts{};
    uint8_t article_last_page = 0;
    size_t text_length = 0;  // bytes of text before the closing 0
    bool cut = false;        // the stream was longer than MAX_ARTICLE_TEXT
};

// The text sink: appends each chunk at the write position and stores a 0
// after it. Text past MAX_ARTICLE_TEXT bytes is dropped, so the buffer always
// ends with its 0.
class ArticleTextSink {
public:
    explicit ArticleTextSink(ArticleBuffer& article);
    void operator()(const uint8_t* data, size_t count);

private:
    ArticleBuffer& article_;
};

// Cuts the text into pages of ARTICLE_PAGE_LINES lines: a page ends after its
// 20th CR and the LF behind it. A CR right before the closing 0 does not step
// past it; a full page table (100 pages) leaves the rest on the last page.
void scan_pages(ArticleBuffer& article);

// Unpacks the article stream at `offset` into the buffer and pages it. A
// stream that breaks off keeps and pages what arrived; an unreadable carrier
// leaves an empty article of one page.
UnpackResult load_article(ContentArchive& archive, uint32_t offset, ArticleBuffer& article);

}  // namespace zo63
