#include "content/article.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/archive_fixture.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

// Feeds a text through the text sink in 4,096-byte chunks plus the last
// remainder, as an unpack does, then pages it.
void load_text(ArticleBuffer& article, const std::vector<uint8_t>& text) {
    ArticleTextSink sink(article);
    size_t at = 0;
    while (text.size() - at >= DCL_WRITE_CHUNK) {
        sink(text.data() + at, DCL_WRITE_CHUNK);
        at += DCL_WRITE_CHUNK;
    }
    sink(text.data() + at, text.size() - at);
    scan_pages(article);
}

size_t lines_between(const ArticleBuffer& article, size_t from, size_t to) {
    return static_cast<size_t>(
        std::count(article.article_text.begin() + from, article.article_text.begin() + to, ARTICLE_CR));
}

struct PagingCase {
    size_t lines;
    size_t width;
    int last_page;
    size_t last_page_lines;
};

class ArticlePaging : public ::testing::TestWithParam<PagingCase> {};

// Pages start after every 20th CR LF; an article whose line count is a
// multiple of 20 gets an empty last page; the page table stops at 100 pages
// and the last page keeps the rest.
TEST_P(ArticlePaging, PagesOfTwentyLines) {
    const PagingCase c = GetParam();
    const auto text = article_with_lines(c.lines, c.width);
    ArticleBuffer article;
    load_text(article, text);
    ASSERT_EQ(article.article_last_page, c.last_page);
    ASSERT_EQ(article.text_length, text.size());
    const size_t line_bytes = c.width + 2;
    EXPECT_EQ(article.page_starts[0], 0);
    for (int k = 1; k <= c.last_page; ++k)
        EXPECT_EQ(article.page_starts[k], k * ARTICLE_PAGE_LINES * line_bytes) << "page " << k;
    for (size_t k = c.last_page + 1; k < MAX_ARTICLE_PAGES; ++k) EXPECT_EQ(article.page_starts[k], 0);
    EXPECT_EQ(lines_between(article, article.page_starts[c.last_page], article.text_length),
              c.last_page_lines);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ArticlePaging,
                         ::testing::Values(PagingCase{973, 30, 48, 13}, PagingCase{5, 30, 0, 5},
                                           PagingCase{20, 30, 1, 0}, PagingCase{21, 30, 1, 1},
                                           PagingCase{2500, 10, 99, 2500 - 99 * 20}),
                         [](const auto& case_info) {
                             return case_name(case_info.param.lines, "lines", case_info.param.width, "wide");
                         });

// The 20th CR is the text's last byte: the page begins at the closing 0 and
// the walk does not step past it.
TEST(ArticlePagingEdge, CarriageReturnBeforeTheTerminator) {
    auto text = article_with_lines(19);
    text.pop_back();  // the 1Ah
    text.push_back('x');
    text.push_back('\r');
    ArticleBuffer article;
    article.article_text[text.size() + 1] = '\r';  // stale bytes past the 0 must not count
    load_text(article, text);
    EXPECT_EQ(article.article_last_page, 1);
    EXPECT_EQ(article.page_starts[1], text.size());
    EXPECT_EQ(article.article_text[text.size()], 0);
}

// Text past 65,535 bytes is cut; the buffer still ends with its 0.
TEST(ArticlePagingEdge, LongArticleIsCutAt65535Bytes) {
    const auto text = article_with_lines(3000, 30);  // 96,001 bytes
    ArticleBuffer article;
    load_text(article, text);
    EXPECT_TRUE(article.cut);
    EXPECT_EQ(article.text_length, MAX_ARTICLE_TEXT);
    EXPECT_EQ(article.article_text[MAX_ARTICLE_TEXT], 0);
    EXPECT_TRUE(std::equal(article.article_text.begin(), article.article_text.begin() + MAX_ARTICLE_TEXT,
                           text.begin()));
    EXPECT_EQ(article.article_last_page, MAX_ARTICLE_PAGES - 1);  // 2,048 lines arrive
}

TEST(LoadArticle, UnpacksAndPagesTheEntry) {
    const auto text = article_with_lines(973);
    ArchiveBuilder built;
    built.add_entry(ENTRY_NONE);
    built.add_entry(ENTRY_ARTICLE, article_with_lines(3));
    built.add_entry(ENTRY_ARTICLE, text);
    built.finish();
    ArchiveWorld world(built);
    ArticleBuffer article;
    EXPECT_TRUE(load_article(world.archive, world.issue.entry_offsets[2], article).ok());
    EXPECT_EQ(article.article_last_page, 48);
    EXPECT_TRUE(std::equal(text.begin(), text.end(), article.article_text.begin()));
    EXPECT_EQ(article.article_text[text.size()], 0);

    // The next article replaces it wholly, tables included.
    EXPECT_TRUE(load_article(world.archive, world.issue.entry_offsets[1], article).ok());
    EXPECT_EQ(article.article_last_page, 0);
    EXPECT_EQ(article.page_starts[1], 0);
    EXPECT_EQ(article.text_length, article_with_lines(3).size());

    // An unreadable carrier leaves one empty page, not the previous text.
    std::filesystem::remove(world.carrier);
    EXPECT_FALSE(load_article(world.archive, world.issue.entry_offsets[2], article).opened);
    EXPECT_EQ(article.article_text[0], 0);
    EXPECT_EQ(article.article_last_page, 0);
}

}  // namespace
}  // namespace zo63::testing
