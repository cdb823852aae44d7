// Clicks in the list band: which line they hit, what opens, what is ignored;
// the colour button.
#include <gtest/gtest.h>

#include <string>

#include "scenario/menu_scenario.h"
#include "scenario/menu_screen_check.h"

namespace zo63::testing {
namespace {

constexpr uint8_t BAR_COLOUR = 0x4A;

// Row 3 of both columns of page 0 made entries.
FixtureIssue row_three_entries() {
    FixtureIssue fixture = FixtureIssue::standard();
    fixture.set_line(3, "Left three", ENTRY_ARTICLE, ITEM_ARTICLE);
    fixture.set_line(23, "Right three", ENTRY_ARTICLE, ITEM_ARTICLE);
    return fixture;
}

TEST(MenuClick, HoverSplitsAt310ButAClickAt330) {
    MenuScenario run(row_three_entries());
    EXPECT_EQ(run.play("move 320 150\nwait 3\nstate\n"
                       "click left 320 150\nwait 3\nstate\n"
                       "key Esc\nwait 3\nstate\n"),
              3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].at("current_entry"), 23);  // hover: right column
    EXPECT_EQ(states[1].view(), "article");
    EXPECT_EQ(states[1].at("current_entry"), 3);  // click: left column
    EXPECT_EQ(states[2].view(), "menu");
    EXPECT_EQ(states[2].at("current_entry"), 3);
    EXPECT_EQ(run.pixel(10, 148), BAR_COLOUR);
}

struct IgnoredCase {
    const char* name;
    int x, y;
};

// Clicks that hit nothing: the highlight stays on the entry under which the
// pointer was parked before (entry 5), nothing opens, the screen is unchanged.
const IgnoredCase IGNORED[] = {
    {"AtY100", 100, 100},   {"AtY401", 100, 401},       {"AtY415", 100, 415},        {"AtY429", 100, 429},
    {"BelowBar", 100, 464}, {"HeadingLine", 100, 137},  {"SeparatorLine", 100, 120}, {"BlankRow0", 100, 105},
    {"BarGap", 120, 445},   {"ButtonTopRow", 220, 429},
};

class MenuIgnoredClick : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(MenuIgnoredClick, LeavesTheMenuAsItWas) {
    const IgnoredCase& c = GetParam();
    MenuScenario run;
    const std::string park = "move " + std::to_string(c.x) + " " + std::to_string(c.y);
    EXPECT_EQ(run.play("move 100 185\nwait 2\n" + park + "\nwait 3\nstate\nclick left " +
                       std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 3\nstate\n"),
              3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].view(), "menu");
    EXPECT_EQ(states[1].at("current_entry"), 5);
    EXPECT_TRUE(ReaderFixture::differences(run.state_screens[0], run.state_screens[1]).empty());
}

INSTANTIATE_TEST_SUITE_P(Scenario, MenuIgnoredClick, ::testing::ValuesIn(IGNORED),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(MenuClick, Y400OpensRow18) {
    MenuScenario run;
    EXPECT_EQ(run.play("click left 100 400\nwait 3\nstate\nkey Space\nwait 3\nstate\n"), 3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].view(), "picture");
    EXPECT_EQ(states[0].at("current_entry"), 18);
    EXPECT_EQ(states[1].view(), "menu");
    EXPECT_EQ(states[1].at("current_entry"), 18);
}

// Opening an article from page 4 and going back: the same screen as before
// the click, the highlight on the opened entry.
TEST(MenuClick, ArticleReturnsToTheSamePageAndHighlight) {
    MenuScenario run;
    EXPECT_EQ(run.play("click left 150 445\nwait 2\nclick left 150 445\nwait 2\nclick left 150 445\nwait 2\n"
                       "move 100 185\nwait 3\nstate\n"
                       "click left 100 185\nwait 3\nstate\nkey Right\nwait 3\nkey Esc\nwait 3\nstate\n"),
              3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].at("current_entry"), 125);
    EXPECT_EQ(states[1].view(), "article");
    EXPECT_EQ(states[2].view(), "menu");
    EXPECT_EQ(states[2].at("current_page"), 3);
    EXPECT_EQ(states[2].at("current_entry"), 125);
    EXPECT_TRUE(ReaderFixture::differences(run.state_screens[0], run.state_screens[2]).empty());
}

TEST(MenuClick, ColourCyclesThroughFourAndBack) {
    MenuScenario run;
    std::string script = "move 530 445\nwait 3\nstate\n";
    for (int i = 0; i < 4; ++i) script += "click left 530 445\nwait 3\nstate\n";
    EXPECT_EQ(run.play(script), 3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 5u);
    const long colours[] = {4, 104, 138, 75, 4};
    const Issue& issue = run.reader().issue;
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(states[i].at("text_colour"), colours[i]);
        EXPECT_EQ(states[i].at("colour_scheme"), long(i % 4 + 1));
        const auto& screen = run.state_screens[i];
        const auto colour = static_cast<uint8_t>(colours[i]);
        EXPECT_TRUE(text_drawn(screen, issue, "Vexmorandil", 260, 62, colour));
        EXPECT_TRUE(text_drawn(screen, issue, "Entry 005", 20, 180, colour, 9));  // a plain line
        // The bar over entry 4 shows its text black on the bar colour.
        EXPECT_EQ(screen.at(size_t(164) * 640 + 15), BAR_COLOUR);
        EXPECT_FALSE(has_colour(screen, 10, 164, 300, 14, colour));
        EXPECT_TRUE(has_colour(screen, 10, 164, 300, 14, 0));
    }
    // The fourth press brings back the first screen.
    EXPECT_TRUE(ReaderFixture::differences(run.state_screens[0], run.state_screens[4]).empty());
}

}  // namespace
}  // namespace zo63::testing
