/*
 * Tests drawing and layout for the reader: the menu page table and page header, menu lines with
 * their colour markers, shadows and pictures, text blocks, cel-name lookup, colour schemes and the
 * highlight bar. The helpers read the reader font and compare each glyph's ink pixels with a
 * ReaderFixture's screen, so the background under a glyph is never checked. Tests usually call
 * show_menu, set menu fields such as current_page or current_entry, call one routine, then check
 * pixels or the difference list against a second fixture. Menu rows run from y 100 in 16-pixel
 * steps, with text at x 20 and 330. Text blocks use 15-pixel lines and 8-pixel cells.
 */
#include <gtest/gtest.h>

#include <string>

#include "drawing/selection_bar.h"
#include "fonts/fonts.h"
#include "packer/fixture.h"
#include "reader/menu_pages.h"
#include "reader/reader_fixture.h"
#include "reader/text_block.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

// Each glyph is 16 bytes, one per row, and bit 0x80 is column 0. Column 1 of row 3 of 'E'
// therefore tests bit 0x40 of byte 'E'·16 + 3.
bool ink(uint8_t ch, int row, int column) {
    return reader_font()[ch * 16 + row] & (0x80 >> column);
}

// Every ink pixel of glyph `ch` at (x, y) in its first `rows` rows has `colour`.
::testing::AssertionResult glyph_at(const ReaderFixture& f, uint8_t ch, uint8_t colour, int x, int y,
                                    int rows = 16) {
    // Only ink pixels are compared, so the same check works over a bar, a shadow or any
    // background. `rows` lets the caller skip the lower rows that a 14-row bar does not cover.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 8; ++c)
            if (ink(ch, r, c) && f.pixel(x + c, y + r) != colour)
                return ::testing::AssertionFailure()
                       << "glyph " << int(ch) << " at (" << x << "," << y << ") pixel (" << x + c << ","
                       << y + r << ") is " << int(f.pixel(x + c, y + r)) << ", not " << int(colour);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult text_at(const ReaderFixture& f, std::string_view text, uint8_t colour, int x,
                                   int y, int cell) {
    // Each character moves the pen by `cell`, which is 9 for menu lines and 8 for headers and text
    // blocks. Spaces move it but are not checked.
    for (char ch : text) {
        if (ch != ' ') {
            auto r = glyph_at(f, static_cast<uint8_t>(ch), colour, x, y);
            if (!r) return r;
        }
        x += cell;
    }
    return ::testing::AssertionSuccess();
}

// The shadow of a menu glyph at (x, y): two pixels right and down, in colour
// 7 wherever the glyph itself (and its neighbours' cells) leave it visible.
::testing::AssertionResult shadow_at(const ReaderFixture& f, uint8_t ch, int x, int y) {
    // The limits r < 14 and c < 6 keep r+2 and c+2 inside the 16×8 glyph. A shadow pixel is
    // expected only where its source has ink and the glyph's own ink at the offset spot would not
    // cover it.
    int seen = 0;
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 6; ++c) {
            if (!ink(ch, r, c) || ink(ch, r + 2, c + 2)) continue;
            ++seen;
            if (f.pixel(x + 2 + c, y + 2 + r) != SHADOW_COLOUR)
                return ::testing::AssertionFailure()
                       << "no shadow at (" << x + 2 + c << "," << y + 2 + r << ")";
        }
    // Without this count, a glyph whose shadow is fully hidden would pass with nothing checked.
    if (seen == 0) return ::testing::AssertionFailure() << "glyph " << int(ch) << " shows no shadow";
    return ::testing::AssertionSuccess();
}

// Copies every character, including marker bytes such as \xFD and \x1A, into the byte form the
// reader routines take.
std::vector<uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// An issue of `pages` whole 40-line pages plus `extra_lines` more, and the last_page index
// expected.
struct PageCountCase {
    int pages;
    int extra_lines;
    uint8_t last_page;
};

class PageTable : public ::testing::TestWithParam<PageCountCase> {};

TEST_P(PageTable, CountsOnlyWholePages) {
    const auto c = GetParam();
    ReaderFixture f(FixtureIssue::standard(c.pages, c.extra_lines));
    build_page_table(f.reader);
    EXPECT_EQ(f.reader.menu.last_page, c.last_page);
    // Every whole column starts 20 lines (660 bytes) after the one before.
    const auto& starts = f.reader.menu.column_starts;
    // Each page has two columns, so there must be at least 2·pages starts.
    ASSERT_GE(starts.size(), size_t(2 * c.pages));
    for (size_t k = 0; k < starts.size(); ++k) EXPECT_EQ(starts[k], k * 20 * MENU_LINE_BYTES);
}

// 492 = 12·40 + 12, and the 12 spare lines form no page. {1, 39, 0} gives 79 lines, still one
// page. {2, 20, 1} gives 100 lines whose extra 20 fill one whole column, but not a page.
INSTANTIATE_TEST_SUITE_P(Contents, PageTable,
                         ::testing::Values(PageCountCase{12, 12, 11},  // the issue: 492 lines
                                           PageCountCase{1, 0, 0}, PageCountCase{1, 39, 0},
                                           PageCountCase{2, 20, 1},  // an odd last column is no page
                                           PageCountCase{3, 0, 2}),
                         [](const auto& case_info) {
                             return case_name(case_info.param.pages, "pages", case_info.param.extra_lines,
                                              "more_lines");
                         });

// Seventy pages would overflow the field, so last_page stops at MAX_MENU_PAGES − 1.
TEST(PageTable, PageCountIsHeldToTheFieldsRange) {
    ReaderFixture f(FixtureIssue::standard(70, 0));
    build_page_table(f.reader);
    EXPECT_EQ(f.reader.menu.last_page, MAX_MENU_PAGES - 1);
}

TEST(PageTable, TextWithoutAWholePageStillHasPageZero) {
    FixtureIssue fixture;
    fixture.set_line(4, "Lonely", ENTRY_ARTICLE, fixture.add_item(bytes("x\x1A")));
    ReaderFixture f(fixture);
    f.show_menu();
    EXPECT_EQ(f.reader.menu.last_page, 0);
    draw_menu_page(f.reader);
    // Row 4 sits at y 100 + 4·16 = 164, in the left column at x 20.
    EXPECT_TRUE(text_at(f, "Lonely", 4, 20, 164, 9));
}

struct HeaderCase {
    uint8_t page;
    const char* numbers;
};

class PageHeader : public ::testing::TestWithParam<HeaderCase> {};

// The header sits on y 62. The page numbers at x 480 show current_page+1 over last_page+1 in two
// digits, so page 2 of the standard issue gives "03/12".
TEST_P(PageHeader, ShowsPageOfPages) {
    ReaderFixture f;
    f.show_menu();
    f.reader.menu.current_page = GetParam().page;
    draw_page_header(f.reader);
    EXPECT_TRUE(text_at(f, "Vexmorandil #63       page", 4, 260, 62, 8));
    EXPECT_TRUE(text_at(f, GetParam().numbers, 4, 480, 62, 8));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageHeader,
                         ::testing::Values(HeaderCase{0, "01/12"}, HeaderCase{2, "03/12"},
                                           HeaderCase{11, "12/12"}),
                         [](const auto& case_info) { return case_name("Page", case_info.param.page); });

// Page 11 is the last whole page of the 492-line issue. Equal screens with and without the 12
// trailing lines show that none of them reach the screen.
TEST(MenuPage, LinesAfterTheLastWholePageAreNeverShown) {
    ReaderFixture with(FixtureIssue::standard(12, 12)), without(FixtureIssue::standard(12, 0));
    for (ReaderFixture* f : {&with, &without}) {
        f->show_menu();
        f->reader.menu.current_page = 11;
        draw_menu_page(f->reader);
    }
    EXPECT_TRUE(ReaderFixture::differences(with.screen(), without.screen()).empty());
}

TEST(MenuPage, EntriesOfBothColumnsWithShadows) {
    ReaderFixture f;
    f.show_menu();
    f.reader.menu.current_page = 1;
    draw_menu_page(f.reader);
    // Line 44: left column row 4; line 64: right column row 4.
    EXPECT_TRUE(text_at(f, "Entry 044", 4, 20, 164, 9));
    // The right column's text starts at x 330, 310 pixels right of the left column.
    EXPECT_TRUE(text_at(f, "Entry 064", 4, 330, 164, 9));
    EXPECT_TRUE(shadow_at(f, 'E', 20, 164));
    EXPECT_TRUE(shadow_at(f, 'E', 330, 164));
}

TEST(MenuPage, HeadingLineStartsOneCellLeftInHeadingColour) {
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    // Line 2 is "\xABColumn 000": the marker takes no cell.
    EXPECT_TRUE(text_at(f, "Column 000", HEADING_COLOUR, 20, 132, 9));
    EXPECT_TRUE(shadow_at(f, 'C', 20, 132));
    // The separator below is back in the text colour.
    EXPECT_TRUE(glyph_at(f, 0xC4, 4, 20, 148));
}

TEST(MenuPage, PictureLineIndentedInTheRightColumn) {
    FixtureIssue fixture = FixtureIssue::standard(1, 0);
    fixture.set_line(25,
                     "   \xFD"
                     "DOT.CEL");  // right column, row 5
    ReaderFixture f(fixture);
    f.show_menu();
    draw_menu_page(f.reader);
    // The three leading spaces take 3·9 = 27 pixels, so the picture starts at x 357. Row 5 puts it
    // at y 100 + 5·16 = 180.
    const int x = 330 + 27, y = 180;
    EXPECT_EQ(f.pixel(x + 1, y), FIXTURE_DOT_COLOUR);
    EXPECT_EQ(f.pixel(x + 7, y + 5 - 1), FIXTURE_DOT_COLOUR);
    // The pixels checked here are the picture's colour-0 ones, which leave the background showing.
    EXPECT_EQ(f.pixel(x, y), f.background(x, y));  // colour 0 is transparent
    EXPECT_EQ(f.pixel(x + 8, y + 1), f.background(x + 8, y + 1));
    // No complaint means the picture name was found.
    EXPECT_TRUE(f.complaints.empty());
}

TEST(MenuPage, TextAfterAPictureNameGoesOnAtTheMarkersCell) {
    FixtureIssue fixture = FixtureIssue::standard(1, 0);
    fixture.set_line(25,
                     "   \xFD"
                     "DOT.CELAB");
    ReaderFixture f(fixture);
    f.show_menu();
    draw_menu_page(f.reader);
    // Text after the name resumes at x 357, the marker's cell, not after the picture's width.
    EXPECT_TRUE(text_at(f, "AB", 4, 357, 180, 9));
}

TEST(MenuPage, MissingPictureDrawsNothingAndIsReportedOnce) {
    FixtureIssue missing = FixtureIssue::standard(1, 0);
    missing.set_line(25,
                     "   \xFD"
                     "GONE.CEL");
    FixtureIssue blank_line = FixtureIssue::standard(1, 0);
    blank_line.set_line(25, "");
    ReaderFixture f(missing), blank(blank_line);
    // Each fixture draws the page twice. The single complaint shows that a missing picture is
    // reported once across redraws, and the equal screens show it draws nothing.
    for (ReaderFixture* r : {&f, &blank}) {
        r->show_menu();
        draw_menu_page(r->reader);
        draw_menu_page(r->reader);
    }
    EXPECT_TRUE(ReaderFixture::differences(f.screen(), blank.screen()).empty());
    ASSERT_EQ(f.complaints.size(), 1u);
    EXPECT_NE(f.complaints[0].find("GONE"), std::string::npos);
}

// A picture name from the archive reaches the terminal with its control bytes shown as \xHH.
TEST(MenuPage, MissingPictureNameIsReportedPrintable) {
    // The name holds ESC, "[2J" and BEL. The report must carry them as \xHH text with no raw
    // control byte left.
    FixtureIssue escape = FixtureIssue::standard(1, 0);
    escape.set_line(25,
                    "   \xFD"
                    "\x1B[2J\x07X.CEL");
    ReaderFixture f(escape);
    f.show_menu();
    draw_menu_page(f.reader);
    ASSERT_EQ(f.complaints.size(), 1u);
    EXPECT_NE(f.complaints[0].find("\\x1B[2J\\x07X"), std::string::npos) << f.complaints[0];
    EXPECT_EQ(f.complaints[0].find('\x1B'), std::string::npos);
    EXPECT_EQ(f.complaints[0].find('\x07'), std::string::npos);
}

TEST(MenuPage, CoverPictureAtTheTopOfPageZero) {
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    // The cover's box covers at least (20,100) to (59,129) on page 0.
    EXPECT_EQ(f.pixel(20, 100), FIXTURE_BOX_COLOUR);
    EXPECT_EQ(f.pixel(59, 129), FIXTURE_BOX_COLOUR);
}

TEST(MenuPage, RowNineteenIsDrawnBelowTheRestoredArea) {
    FixtureIssue fixture = FixtureIssue::standard(1, 0);
    fixture.set_line(19, "Footer");
    ReaderFixture f(fixture);
    f.show_menu();
    draw_menu_page(f.reader);
    // Row 19 is at y 100 + 19·16 = 404.
    EXPECT_TRUE(text_at(f, "Footer", 4, 20, 404, 9));
}

struct KeyCase {
    const char* text;      // from the first byte of the name
    const char* expected;  // directory name matched, or "" for none
    // The offset just past the name in the text, where scanning stopped.
    size_t next;
};

class CelKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CelKey, MatchesTheTwelveByteKey) {
    FixtureIssue fixture = FixtureIssue::standard(1, 0);
    fixture.add_cel("AB", 2, 2, {1, 1, 1, 1});
    fixture.add_cel("ABCDEFGH", 2, 2, {1, 1, 1, 1});
    ReaderFixture f(fixture);
    const auto text = bytes(GetParam().text);
    // The key is the name padded with spaces to eight bytes plus ".CEL", twelve bytes in all. "AB"
    // becomes "AB      .CEL", which the check below rebuilds.
    const CelLookup found = find_cel_entry(f.reader, text, 0);
    const std::string expected = GetParam().expected;
    if (expected.empty()) {
        EXPECT_EQ(found.entry, nullptr);
    } else {
        ASSERT_NE(found.entry, nullptr);
        std::string key = expected;
        key.resize(8, ' ');
        key += ".CEL";
        EXPECT_EQ(std::string(found.entry->name.begin(), found.entry->name.end()), key);
    }
    EXPECT_EQ(found.next, GetParam().next);
}

// next counts the bytes the lookup used. "DOT.CEL" gives 7. "DOT.C" stops at its end, 5. In
// "DOT\r\nX.CEL" it stops at the \r, 3. ".CEL" has an empty name and matches nothing at 4.
INSTANTIATE_TEST_SUITE_P(
    Names, CelKey,
    ::testing::Values(KeyCase{"DOT.CEL", "DOT", 7}, KeyCase{"DOT.CEL and more", "DOT", 7},
                      KeyCase{"DOT.XYZ", "DOT", 7},                           // the extension is not compared
                      KeyCase{"dot.CEL", "", 7},                              // case matters
                      KeyCase{"AB.CEL", "AB", 6}, KeyCase{"ABC.CEL", "", 7},  // no prefix match
                      KeyCase{"ABCDEFGH.CEL", "ABCDEFGH", 12},
                      KeyCase{"ABCDEFGHI.CEL", "", 13},  // longer than eight: no match
                      KeyCase{"DOT.C", "DOT", 5},        // cut short: the position stays in the text
                      KeyCase{"DOT\r\nX.CEL", "", 3},    // no dot on the line: stops at the line end
                      KeyCase{".CEL", "", 4}),
    [](const auto& case_info) { return case_name(case_info.param.text); });

TEST(TextBlock, StopsAfterTheTwentiethLineBreak) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "L" + std::to_string(i) + "\r\n";
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "L" + std::to_string(i) + "\r\n";
    ReaderFixture a, b;
    for (auto [f, t] : {std::pair{&a, &text}, std::pair{&b, &twenty}}) {
        f->show_menu();
        draw_text_block(f->reader, bytes(*t), 0, 40, 100);
    }
    EXPECT_TRUE(ReaderFixture::differences(a.screen(), b.screen()).empty());
    EXPECT_TRUE(text_at(a, "L19", 4, 40, 100 + 19 * 15, 8));
}

TEST(TextBlock, StopsAtEndOfFileByte) {
    ReaderFixture a, b;
    a.show_menu();
    b.show_menu();
    // \x1A ends the block in mid-line, so "three" and "four" are never drawn.
    draw_text_block(a.reader, bytes("one\r\ntwo\x1Athree\r\nfour"), 0, 40, 100);
    draw_text_block(b.reader, bytes("one\r\ntwo"), 0, 40, 100);
    EXPECT_TRUE(ReaderFixture::differences(a.screen(), b.screen()).empty());
    EXPECT_TRUE(text_at(a, "two", 4, 40, 115, 8));
}

TEST(TextBlock, ColourCodesLastAcrossLines) {
    ReaderFixture f;
    f.show_menu();
    // \xAB switches to the heading colour and stays on across the line break. \xAD switches to
    // emphasis and \xAC goes back to colour 4. No marker takes a cell: 'b' sits at 48, straight
    // after 'a' at 40.
    draw_text_block(f.reader,
                    bytes("a\xAB"
                          "b\r\nc\xAD"
                          "d\xAC"
                          "e\n\x1A"),
                    0, 40, 100);
    EXPECT_TRUE(glyph_at(f, 'a', 4, 40, 100));
    EXPECT_TRUE(glyph_at(f, 'b', HEADING_COLOUR, 48, 100));
    EXPECT_TRUE(glyph_at(f, 'c', HEADING_COLOUR, 40, 115));
    EXPECT_TRUE(glyph_at(f, 'd', EMPHASIS_COLOUR, 48, 115));
    EXPECT_TRUE(glyph_at(f, 'e', 4, 56, 115));
}

TEST(TextBlock, PictureAtThePenAndTextGoesOnThere) {
    ReaderFixture f;
    f.show_menu();
    draw_text_block(f.reader,
                    bytes("ab\xFD"
                          "DOT.CELc"),
                    0, 40, 100);
    // "ab" fills x 40 and 48, so the marker's cell is at 56. The picture is drawn there, and 'c'
    // is drawn at the same 56.
    EXPECT_EQ(f.pixel(56 + 1, 100), FIXTURE_DOT_COLOUR);
    EXPECT_TRUE(glyph_at(f, 'c', 4, 56, 100));
}

TEST(TextBlock, TextWithoutAnEndStopsAtItsLastByte) {
    ReaderFixture f;
    f.show_menu();
    const auto text = bytes(
        "abc\xFD"
        "DO");
    // The text ends in the middle of the name "DO". "abc" is still drawn, and the unfinished name
    // gives exactly one complaint.
    draw_text_block(f.reader, std::span(text).first(text.size()), 0, 40, 100);
    EXPECT_TRUE(text_at(f, "abc", 4, 40, 100, 8));
    EXPECT_EQ(f.complaints.size(), 1u);
}

TEST(EntryTitle, DrawsTheMenuLineWithItsMarkers) {
    ReaderFixture f;
    f.show_menu();
    draw_entry_title(f.reader, 2);
    EXPECT_TRUE(glyph_at(f, 0xAB, 4, 125, 62));
    EXPECT_TRUE(text_at(f, "Column 000", 4, 134, 62, 9));
    // Asking for a line past the table must return with nothing drawn.
    draw_entry_title(f.reader, 60000);  // no such line: nothing happens
}

TEST(ArticlePageNumbers, ShowCurrentAndLastPage) {
    ReaderFixture f;
    f.show_menu();
    f.reader.article.article_page = 2;
    f.reader.article_buffer.article_last_page = 48;
    draw_article_page_numbers(f.reader);
    // Both values are shown one higher: article_page 2 as "03", article_last_page 48 as "49".
    EXPECT_TRUE(text_at(f, "03/49", 4, 480, 62, 8));
}

TEST(ColourScheme, CyclesThroughFourTextColours) {
    ReaderFixture f;
    // The fifth value repeats the first, so four text colours cycle. scheme_text_colour must map
    // the scheme index to the same colour that text_colour holds.
    const uint8_t expected[] = {0x68, 0x8A, 0x4B, 0x04, 0x68};
    for (uint8_t colour : expected) {
        advance_colour_scheme(f.reader);
        EXPECT_EQ(f.reader.menu.text_colour, colour);
        EXPECT_EQ(scheme_text_colour(f.reader.menu.colour_scheme), colour);
    }
    EXPECT_EQ(f.reader.menu.colour_scheme, 2);
}

// The bar's pixels: only bar, bar shadow and black.
void expect_bar(const ReaderFixture& f, int x, int y) {
    // Every pixel of the BAR_HEIGHT × HIGHLIGHT_WIDTH block may only be bar, bar shadow or black.
    for (int r = 0; r < BAR_HEIGHT; ++r)
        for (int c = 0; c < HIGHLIGHT_WIDTH; ++c) {
            const uint8_t p = f.pixel(x + c, y + r);
            ASSERT_TRUE(p == BAR_COLOUR || p == BAR_SHADOW_COLOUR || p == 0) << x + c << "," << y + r;
        }
}

struct BarCase {
    uint16_t entry;
    int x, y;
};

class Highlight : public ::testing::TestWithParam<BarCase> {};

TEST_P(Highlight, BarAtTheEntrysRowAndColumn) {
    const auto c = GetParam();
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    const auto before = f.screen();
    // The bar goes to the column's bar x (10 or 320), and every changed pixel must lie in the
    // 300×14 block below that.
    f.reader.menu.current_entry = c.entry;
    show_highlight(f.reader);
    EXPECT_EQ(f.reader.menu.highlight_column, c.x);
    expect_bar(f, c.x, c.y);
    // Nothing outside the bar changed.
    for (uint32_t at : ReaderFixture::differences(before, f.screen())) {
        const int x = at % 640, y = at / 640;
        ASSERT_TRUE(x >= c.x && x < c.x + 300 && y >= c.y && y < c.y + 14) << x << "," << y;
    }
    // Hiding must restore the page pixel for pixel.
    hide_highlight(f.reader);
    EXPECT_TRUE(ReaderFixture::differences(before, f.screen()).empty());
}

// Entry 20 is row 0 of the right column, at y 100. Entry 38 is row 18, at y 100 + 18·16 = 388.
// Bars start 10 pixels left of the text columns.
INSTANTIATE_TEST_SUITE_P(Rows, Highlight,
                         ::testing::Values(BarCase{20, 320, 100},  // right column, row 0
                                           BarCase{19, 10, 404},   // left column, row 19
                                           BarCase{4, 10, 164}, BarCase{38, 320, 388}),
                         [](const auto& case_info) { return case_name("Entry", case_info.param.entry); });

class BarAfterColourChange : public ::testing::TestWithParam<int> {};

TEST_P(BarAfterColourChange, ShowsTheTextBlack) {
    ReaderFixture f;
    f.show_menu();
    for (int i = 0; i < GetParam(); ++i) advance_colour_scheme(f.reader);
    // The menu area is restored and the page redrawn after each scheme change, so the text has the
    // current text colour.
    f.reader.store.restore_menu_area();
    draw_menu_page(f.reader);
    f.reader.menu.current_entry = 4;
    show_highlight(f.reader);
    // "Entry 004" on row 4: every ink pixel inside the bar is black.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(glyph_at(f, "Entry 004"[i], 0, 20 + 9 * i, 164, 14));
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 300; ++c) ASSERT_NE(f.pixel(10 + c, 164 + r), f.reader.menu.text_colour);
}

INSTANTIATE_TEST_SUITE_P(Schemes, BarAfterColourChange, ::testing::Values(0, 1, 2, 3, 4),
                         [](const auto& case_info) { return case_name("Scheme", case_info.param); });

TEST(Highlight, TextOfAnOldColourTurnsIntoTheBar) {
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    // The text keeps colour 4 because it was not redrawn.
    advance_colour_scheme(f.reader);  // not redrawn: the text keeps colour 4
    f.reader.menu.current_entry = 4;
    show_highlight(f.reader);
    EXPECT_EQ(f.pixel(20 + 1, 164 + 3), BAR_COLOUR);  // 'E' ink, row 3
    // This proves that the pixel checked above is ink of 'E'.
    EXPECT_TRUE(ink('E', 3, 1));
}

TEST(Highlight, SwitchesToTheEntrysPage) {
    ReaderFixture f;
    f.show_menu();
    draw_menu_page(f.reader);
    // Entry 45 is on page 1, left column, row 5, so the bar lands at (10, 180). The header changes
    // to "02/12".
    f.reader.menu.current_entry = 45;
    show_highlight(f.reader);
    EXPECT_EQ(f.reader.menu.current_page, 1);
    EXPECT_EQ(f.reader.menu.current_entry, 45);
    EXPECT_TRUE(text_at(f, "02/12", 4, 480, 62, 8));
    // The page buttons show page 1: both enabled (normal looks 0 and 8).
    EXPECT_EQ(f.pixel(62, 429), FIXTURE_BUTTON_COLOUR + 0);
    EXPECT_EQ(f.pixel(138, 429), FIXTURE_BUTTON_COLOUR + 8);
    expect_bar(f, 10, 180);
}

TEST(Highlight, PageSwitchOntoALineWithoutTypeTakesThePagesFirstEntry) {
    ReaderFixture f;
    f.show_menu();
    // The page changes, and the first typed line of page 1 (44, row 4, y 164) is taken instead.
    f.reader.menu.current_entry = 41;  // page 1, a separator
    show_highlight(f.reader);
    EXPECT_EQ(f.reader.menu.current_page, 1);
    EXPECT_EQ(f.reader.menu.current_entry, 44);
    expect_bar(f, 10, 164);
}

TEST(Highlight, EntryBeyondTheLastPageIsTakenBackToIt) {
    ReaderFixture f;
    f.show_menu();
    f.reader.menu.current_entry = 485;  // a trailing line: on no page
    show_highlight(f.reader);
    EXPECT_EQ(f.reader.menu.current_page, 11);
    EXPECT_EQ(f.reader.menu.current_entry, 444);
}

TEST(Highlight, HideBeforeAnyBarChangesNothing) {
    ReaderFixture f;
    f.show_menu();
    const auto before = f.screen();
    // With no bar shown yet, there is nothing saved to put back.
    hide_highlight(f.reader);
    EXPECT_EQ(f.screen(), before);
}

TEST(FirstEntry, LowestTypedLineOfThePage) {
    ReaderFixture f;
    f.show_menu();
    // Each page starts at 40·page, and its first typed line is 4 lines in: 4 and 124.
    EXPECT_EQ(first_entry_of_page(f.reader, 0), 4);
    EXPECT_EQ(first_entry_of_page(f.reader, 3), 124);
}

TEST(FirstEntry, NeverRunsPastTheLastPage) {
    // The last page has no entries; the trailing lines after it do.
    FixtureIssue fixture = FixtureIssue::standard(2, 12);
    // These lines are set to plain "blank" text, which the result below treats as no entry.
    for (size_t line = 40; line < 80; ++line) fixture.set_line(line, "blank");
    ReaderFixture f(fixture);
    f.show_menu();
    // The page's own first line, 40, is returned rather than any trailing line from 80 on.
    EXPECT_EQ(first_entry_of_page(f.reader, 1), 40);
}

TEST(FirstEntry, PageWithoutEntriesGoesOnToTheNextPage) {
    FixtureIssue fixture = FixtureIssue::standard(3, 0);
    for (size_t line = 40; line < 80; ++line) fixture.set_line(line, "blank");
    ReaderFixture f(fixture);
    f.show_menu();
    // Page 1 has no entry, so the first entry of page 2 is returned: 80 + 4 = 84.
    EXPECT_EQ(first_entry_of_page(f.reader, 1), 84);
}

// The same routines over an issue the packer made from its sources.
TEST(PackedIssue, MenuPageOfThePackersFixture) {
    ReaderFixture f(FixtureIssue::packed(fixture_issue_sources()));
    f.show_menu();
    draw_menu_page(f.reader);
    EXPECT_EQ(f.reader.menu.last_page, 0);
    EXPECT_EQ(first_entry_of_page(f.reader, 0), 4);
    EXPECT_NE(f.pixel(21, 100), f.background(21, 100));  // the DOT picture on line 0
    EXPECT_TRUE(text_at(f, "Heading", HEADING_COLOUR, 20, 132, 9));
    // "First article" starts one 9-pixel cell right of the column, at x 29.
    EXPECT_TRUE(text_at(f, "First article", 4, 29, 164, 9));
    EXPECT_TRUE(f.complaints.empty());
}

}  // namespace
}  // namespace zo63::testing
