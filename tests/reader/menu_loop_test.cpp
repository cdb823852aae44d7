// The menu loop's pieces: which entry a click hits, which lines count as
// entries, the first entry of a page, and leaving when the window closes.
#include "reader/menu_loop.h"

#include <gtest/gtest.h>

#include "reader/menu_pages.h"
#include "reader/reader_fixture.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

// One click and the entry it must hit, with the page already set as current.
struct ClickCase {
    int x, y;
    uint8_t page;
    uint16_t entry;
};

class ClickedEntry : public ::testing::TestWithParam<ClickCase> {};

// Rows count from y 100 in steps of 16; the columns split at x 330 for a
// click (not at 310 as the hover does).
TEST_P(ClickedEntry, ComputesPageColumnAndRow) {
    // The cases below fit entry = 40·page + 20·column + row. For example {619,399,2,118}:
    // (399−100)/16 = 18 is row 18, x 619 is past 330 so the right column, and 80 + 20 + 18 gives
    // 118.
    const ClickCase& c = GetParam();
    ReaderFixture f;
    f.show_menu();
    f.reader.menu.current_page = c.page;
    EXPECT_EQ(clicked_entry(f.reader, c.x, c.y), c.entry);
}

// Boundary pairs: y 115 and 116 sit on either side of the row 0/1 edge. x 330 still picks the left
// column and 331 the right. {100,400,0,18} rounds (400−100)/16 = 18.75 down to row 18.
INSTANTIATE_TEST_SUITE_P(
    Menu, ClickedEntry,
    ::testing::Values(ClickCase{100, 101, 0, 0}, ClickCase{100, 115, 0, 0}, ClickCase{100, 116, 0, 1},
                      ClickCase{320, 150, 0, 3}, ClickCase{330, 150, 0, 3}, ClickCase{331, 150, 0, 23},
                      ClickCase{100, 400, 0, 18}, ClickCase{619, 399, 2, 118}, ClickCase{11, 415, 1, 59}),
    [](const auto& case_info) {
        // The name joins x, y and page, and no two listed cases share all three.
        return case_name("X", case_info.param.x, "Y", case_info.param.y, "Page", case_info.param.page);
    });

TEST(MenuEntryType, LinesOutsideTheWholePagesAreNoEntries) {
    ReaderFixture f(FixtureIssue::standard(2, 12));
    f.show_menu();
    EXPECT_EQ(f.reader.issue.entry_types.at(80), ENTRY_ARTICLE);  // a trailing line
    EXPECT_EQ(menu_entry_type(f.reader, 79), ENTRY_NONE);
    EXPECT_EQ(menu_entry_type(f.reader, 78), ENTRY_PICTURE);
    EXPECT_EQ(menu_entry_type(f.reader, 77), ENTRY_ARTICLE);
    EXPECT_EQ(menu_entry_type(f.reader, 80), ENTRY_NONE);
    EXPECT_EQ(menu_entry_type(f.reader, 60000), ENTRY_NONE);
}

TEST(SelectFirstEntry, TakesTheLowestEntryOfThePage) {
    ReaderFixture f;
    f.show_menu();
    f.reader.menu.current_page = 3;
    draw_menu_page(f.reader);
    select_first_entry(f.reader);
    EXPECT_EQ(f.reader.menu.current_entry, 124);
    EXPECT_EQ(f.reader.menu.highlight_column, LEFT_BAR_X);
    // Row 4 lies at y 100 + 16·4 = 164, where the bar is drawn.
    EXPECT_EQ(f.pixel(LEFT_BAR_X, 100 + 16 * 4), 0x4A);  // the bar's body
}

TEST(SelectFirstEntry, AnEmptyLastPageStaysInsideTheTable) {
    FixtureIssue fixture = FixtureIssue::standard(2, 0);
    for (size_t line = 40; line < 80; ++line) fixture.set_line(line, "");
    ReaderFixture f(fixture);
    f.show_menu();
    f.reader.menu.current_page = 1;
    select_first_entry(f.reader);
    EXPECT_EQ(f.reader.menu.current_page, 1);
    EXPECT_GE(f.reader.menu.current_entry, 40);
    EXPECT_LT(f.reader.menu.current_entry, 80);
}

TEST(RunMenu, AClosedWindowEndsTheProgramThroughShutDown) {
    ReaderFixture f;
    f.show_menu();
    int polls = 0;
    // The hook counts polls and asks the machine to quit on the 40th, so the loop must poll
    // exactly 40 times.
    f.on_poll([&polls](Machine& m) {
        if (++polls == 40) m.request_quit();
    });
    // run_menu may return or throw ProcessEnd. Either way, the checks below require a zero exit
    // code, text mode and a freed store.
    try {
        run_menu(f.reader);
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 0);
    }
    EXPECT_EQ(f.machine.vga.mode(), VideoMode::text);
    EXPECT_FALSE(f.reader.store.allocated());
    EXPECT_EQ(polls, 40);
}

}  // namespace
}  // namespace zo63::testing
