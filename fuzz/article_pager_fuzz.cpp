// The article text sink and page scan on any bytes, in any chunking: the text
// stays in its buffer with its closing 0, and the page table ascends inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "content/article.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zo63;
    if (size < 1) return 0;
    const size_t chunk = 1 + data[0] * 97;  // the first byte picks the chunk size
    ArticleBuffer article;
    ArticleTextSink sink(article);
    for (size_t at = 1; at < size; at += chunk) sink(data + at, std::min(chunk, size - at));
    // A stream far past the buffer's size, as a hostile archive could deliver.
    for (int repeat = 0; repeat < 3 && size > 1; ++repeat) sink(data + 1, size - 1);
    scan_pages(article);
    if (article.text_length > MAX_ARTICLE_TEXT || article.article_text[article.text_length] != 0) abort();
    if (article.article_last_page >= MAX_ARTICLE_PAGES || article.page_starts[0] != 0) abort();
    for (size_t k = 1; k <= article.article_last_page; ++k)
        if (article.page_starts[k] <= article.page_starts[k - 1] ||
            article.page_starts[k] > article.text_length)
            abort();
    return 0;
}
