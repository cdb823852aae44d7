// The article viewer as the menu opens it: keys, edges, right clicks and the
// buttons on its first and last page; the 973-line article's page numbers.
#include <gtest/gtest.h>

#include <string>

#include "scenario/menu_scenario.h"
#include "scenario/menu_screen_check.h"

namespace zo63::testing {
namespace {

// Entry 4 (the first of page 0) is the 973-line article: 49 pages.
constexpr const char* OPEN_LONG = "move 300 30\nkey Enter\nwait 3\n";
constexpr const char* TO_LAST = "key End\nwait 2\n";

// Each case appends its steps to OPEN_LONG, so every case starts on page 0 of entry 4; page is
// 0-based, so 48 is the 49th and last page.
struct ViewerCase {
    const char* name;
    const char* steps;
    const char* view;  // afterwards
    long page;         // article_page afterwards
    long entry = 4;    // current_entry afterwards (the menu's hover may move it)
};

// Moves that would leave the range stop at the edge: Right on page 48 stays 48, Left on page 0
// stays 0. Right-button clicks on the edges and buttons jump straight to the last or first page.
// Three quick taps on Next count as three turns, ending on page 3.
const ViewerCase CASES[] = {
    {"RightArrow", "key Right", "article", 1},
    {"RightArrowOnLastPage", "key End\nwait 2\nkey Right", "article", 48},
    {"LeftArrow", "key End\nwait 2\nkey Left", "article", 47},
    {"LeftArrowOnFirstPage", "key Left", "article", 0},
    {"Home", "key End\nwait 2\nkey Home", "article", 0},
    {"HomeOnFirstPage", "key Home", "article", 0},
    {"End", "key End", "article", 48},
    {"OtherKeysDoNothing", "key Right\nwait 2\nkey a\nkey Enter\nkey F5", "article", 1},
    {"Esc", "key Esc", "menu", 0},
    {"WheelDownTurnsOn", "wheel down\nwait 2\nwheel down", "article", 2},
    {"WheelUpTurnsBack", "key End\nwait 2\nwheel up", "article", 47},
    {"WheelUpOnFirstPage", "wheel up", "article", 0},
    {"RightEdge", "click left 622 200", "article", 1},
    {"RightEdgeAtY100", "click left 622 100", "article", 1},
    {"RightEdgeRightButton", "click right 622 200", "article", 48},
    {"RightEdgeOnLastPage", "key End\nwait 2\nclick left 622 200", "article", 48},
    {"LeftEdgeRightButton", "key End\nwait 2\nclick right 5 200", "article", 0},
    {"LeftEdgeBack", "key End\nwait 2\nclick left 5 400", "article", 47},
    {"LeftEdgeRightButtonOnFirstPage", "click right 5 200", "article", 0},
    {"RightClickInText", "key Right\nwait 2\nclick right 300 200", "menu", 1, 6},
    {"RightClickInHeader", "click right 5 50", "menu", 0},
    {"RightClickAtY400", "click right 300 400", "menu", 0},
    {"LeftClickInText", "click left 300 200", "article", 0},
    {"LeftClickBelowText", "click right 300 401\nwait 2\nclick left 300 429", "article", 0},
    {"BothButtonsInText", "click left+right 300 200", "article", 0},
    {"NextButton", "click left 150 445", "article", 1},
    // Taps 50 ms apart, each pressed and released before the reader looks.
    {"NextButtonQuickTaps", "tap left 150 445\nwait 3\ntap left 150 445\nwait 3\ntap left 150 445", "article",
     3},
    {"RightEdgeQuickTap", "tap left 622 200", "article", 1},
    {"PrevButtonRightTap", "key End\nwait 2\ntap right 80 445", "article", 0},
    {"NextButtonRightToLast", "click right 150 445", "article", 48},
    {"NextButtonOnLastPage", "key End\nwait 2\nclick left 150 445", "article", 48},
    {"PrevButton", "key End\nwait 2\nclick left 80 445", "article", 47},
    {"PrevButtonRightToFirst", "key End\nwait 2\nclick right 80 445", "article", 0},
    {"PrevButtonOnFirstPage", "click left 80 445", "article", 0},
    {"UpButtonBack", "key End\nwait 2\nclick left 220 445", "menu", 48},
    {"MusicButtonNothing", "click left 290 445", "article", 0},
    {"SaveButtonNothing", "click left 360 445", "article", 0},
};

class ArticleViewer : public ::testing::TestWithParam<ViewerCase> {};

// Every case is checked after "wait 3" and one state line. play yields 3 in these runs, while
// DosButtonEndsTheProgram expects 0 when the program quits to text mode.
TEST_P(ArticleViewer, EndsOnThePage) {
    const ViewerCase& c = GetParam();
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(OPEN_LONG) + c.steps + "\nwait 3\nstate\n"), 3);
    const StateLine state = run.last_state();
    EXPECT_EQ(state.view(), c.view);
    EXPECT_EQ(state.at("article_page"), c.page);
    // The last page is 48 in every case, even after Esc to the menu, since it comes from the
    // article's length and not from how far the reader turned.
    EXPECT_EQ(state.at("article_last_page"), 48);
    EXPECT_EQ(state.at("current_entry"), c.entry);
    // No step turns the menu's own page, so it stays 0 after returning from the viewer too.
    EXPECT_EQ(state.at("current_page"), 0);
    // Only the viewer shows the two page buttons. Prev is drawn pressed on page 0 and Next on page
    // 48, so the End cases expect a pressed Next and a normal Prev.
    if (std::string(c.view) == "article") {
        const auto& screen = run.state_screens.back();
        const bool first = c.page == 0, last = c.page == 48;
        EXPECT_EQ(button_pixel(screen, BUTTON_PREV),
                  button_colour(BUTTON_PREV, first ? ButtonLook::pressed : ButtonLook::normal));
        EXPECT_EQ(button_pixel(screen, BUTTON_NEXT),
                  button_colour(BUTTON_NEXT, last ? ButtonLook::pressed : ButtonLook::normal));
    }
}

// Cases are named after their name field, so a failure reads as
// Scenario/ArticleViewer.EndsOnThePage/Esc.
INSTANTIATE_TEST_SUITE_P(Scenario, ArticleViewer, ::testing::ValuesIn(CASES),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(ArticleViewerPages, FirstAndLastPageOfThe973LineArticle) {
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(OPEN_LONG) + "state\n" + TO_LAST + "wait 2\nstate\n"), 3);
    // One screen is kept per state command: the first after opening, the second after End.
    ASSERT_EQ(run.state_screens.size(), 2u);
    const Issue& issue = run.reader().issue;
    const auto& first = run.state_screens[0];
    const auto& last = run.state_screens[1];
    EXPECT_TRUE(text_drawn(first, issue, "01/49", 480, 62, 4));
    EXPECT_TRUE(text_drawn(last, issue, "49/49", 480, 62, 4));
    EXPECT_TRUE(text_drawn(first, issue, "Entry 004", 125, 62, 4, 9));  // the title
    EXPECT_TRUE(text_drawn(first, issue, "Line 000", 10, 100, 4));
    EXPECT_TRUE(text_drawn(first, issue, "Line 019", 10, 100 + 15 * 19, 4));
    // The last page holds lines 960..972: 13 lines, the rest of the area empty.
    EXPECT_TRUE(text_drawn(last, issue, "Line 960", 10, 100, 4));
    EXPECT_TRUE(text_drawn(last, issue, "Line 972", 10, 100 + 15 * 12, 4));
    EXPECT_FALSE(has_colour(last, 0, 296, 640, 104, 4));
}

// Opens entry 5, a two-page article, and presses the colour button once. That takes the text
// colour from 4 to 104, the second colour in MenuClick's cycle 4, 104, 138, 75.
TEST(ArticleViewerPages, ColourButtonRedrawsInTheNextColourAndTheMenuKeepsIt) {
    MenuScenario run;
    EXPECT_EQ(run.play("move 100 185\nwait 2\nkey Enter\nwait 3\nclick left 530 445\nwait 3\nstate\n"
                       "key Esc\nwait 3\nstate\n"),
              3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 2u);
    const Issue& issue = run.reader().issue;
    EXPECT_EQ(states[0].view(), "article");
    EXPECT_EQ(states[0].at("text_colour"), 104);
    const auto& article = run.state_screens[0];
    EXPECT_TRUE(text_drawn(article, issue, "01/02", 480, 62, 104));
    // Only plain text takes the new colour. The emphasised word starts 15 characters of 8 pixels
    // in (x 130) on the line at y 115.
    EXPECT_TRUE(text_drawn(article, issue, "A heading", 10, 100, 0x49));          // headings keep 49h
    EXPECT_TRUE(text_drawn(article, issue, "emphasis", 10 + 8 * 15, 115, 0x53));  // emphasis keeps 53h
    EXPECT_TRUE(text_drawn(article, issue, "Plain text", 10, 115, 104));
    EXPECT_EQ(states[1].at("text_colour"), 104);
    // After Esc the menu title is drawn in 104 as well, so the scheme chosen in the viewer carries
    // over.
    EXPECT_TRUE(text_drawn(run.state_screens[1], issue, "Vexmorandil", 260, 62, 104));
}

// The DOS button ends the run before the trailing state command: play gives 0, the card is back in
// text mode and no state line is recorded.
TEST(ArticleViewerPages, DosButtonEndsTheProgram) {
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(OPEN_LONG) + "click left 450 445\nwait 3\nstate\n"), 0);
    EXPECT_EQ(run.machine().vga.mode(), VideoMode::text);
    EXPECT_TRUE(run.states().empty());
}

// F2 selects tune 1 and starts it, F3 stops it and F1 selects tune 0 and plays it. The view stays
// on the article throughout.
TEST(ArticleViewerPages, MusicKeysWorkInTheViewer) {
    MenuScenario run(FixtureIssue::standard(), ScenarioOptions{true, 1});
    EXPECT_EQ(run.play(std::string(OPEN_LONG) +
                       "key F2\nwait 2\nstate\nkey F3\nwait 2\nstate\nkey F1\nwait 2\nstate\n"),
              3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].at("selected_tune"), 1);
    EXPECT_EQ(states[0].at("music_playing"), 1);
    EXPECT_EQ(states[1].at("music_playing"), 0);
    EXPECT_EQ(states[2].at("selected_tune"), 0);
    EXPECT_EQ(states[2].at("music_playing"), 1);
    for (const auto& s : states) EXPECT_EQ(s.view(), "article");
}

// With the default scenario options, F2 changes neither the selected tune nor the playing flag.
TEST(ArticleViewerPages, MusicKeysDoNothingWithMusicOff) {
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(OPEN_LONG) + "key F2\nwait 2\nstate\n"), 3);
    EXPECT_EQ(run.last_state().at("selected_tune"), 0);
    EXPECT_EQ(run.last_state().at("music_playing"), 0);
}

}  // namespace
}  // namespace zo63::testing
