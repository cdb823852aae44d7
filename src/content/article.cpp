/*
 * Fills an ArticleBuffer from an archive stream and cuts it into pages. load_article clears the
 * page table, and the sink appends each chunk behind text_length, stopping at MAX_ARTICLE_TEXT and
 * keeping a closing 0. scan_pages then walks the text up to that 0 and records where each page
 * starts.
 */
#include "content/article.h"

#include <algorithm>
#include <cstring>

namespace zo63 {

ArticleTextSink::ArticleTextSink(ArticleBuffer& article) : article_(article) {
    article_.text_length = 0;
    article_.cut = false;
    article_.article_text[0] = 0;
}

void ArticleTextSink::operator()(const uint8_t* data, size_t count) {
    // Room is 0 once the buffer is full. For example, with text_length 65000 and a 4096-byte
    // chunk, 535 bytes are taken and cut is set.
    const size_t room = MAX_ARTICLE_TEXT - article_.text_length;
    const size_t taken = std::min(count, room);
    if (taken < count) article_.cut = true;
    if (taken) std::memcpy(article_.article_text.data() + article_.text_length, data, taken);
    article_.text_length += taken;
    article_.article_text[article_.text_length] = 0;
}

void scan_pages(ArticleBuffer& article) {
    const std::vector<uint8_t>& text = article.article_text;
    article.page_starts.fill(0);
    int lines = 0;
    size_t pages = 0;
    for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        // Only CRs are counted; every 20th one ends a page.
        if (text[i] != ARTICLE_CR || ++lines < ARTICLE_PAGE_LINES) continue;
        lines = 0;
        if (i + 1 < text.size() && text[i + 1] != 0) ++i;  // the LF, never the closing 0
        if (pages + 1 == MAX_ARTICLE_PAGES) break;         // the last page keeps the rest
        article.page_starts[++pages] = static_cast<uint16_t>(i + 1);
    }
    // pages counts the starts after the first page, so it is the last page's index, and 0 for
    // empty text.
    article.article_last_page = static_cast<uint8_t>(pages);
}

UnpackResult load_article(ContentArchive& archive, uint32_t offset, ArticleBuffer& article) {
    article.page_starts.fill(0);
    ArticleTextSink sink(article);
    const UnpackResult result =
        archive.unpack_block(offset, [&sink](const uint8_t* data, size_t count) { sink(data, count); });
    scan_pages(article);
    return result;
}

}  // namespace zo63
