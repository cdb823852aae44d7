// Page turns of the menu by the screen edges and the page buttons, with the
// left, the right and both mouse buttons, on the first and the last page.
#include <gtest/gtest.h>

#include <string>

#include "scenario/menu_scenario.h"
#include "scenario/menu_screen_check.h"

namespace zo63::testing {
namespace {

// One page-turn case: the script that runs before the final wait and state line, and the 0-based
// page expected afterwards.
struct TurnCase {
    const char* name;
    const char* script;  // before the final state
    long page;
};

// Pages run from 0 to 11. x 5 and x 622 are the left and right edges; at y 445, x 80 and x 150 are
// the previous and next buttons. Some cases mark borders: y 100 and y 401 miss the edge, while y
// 400 hits it; y 429 and x 138 miss the next button. "key End" first jumps to the last page.
const TurnCase TURNS[] = {
    {"LeftEdgeOnFirstPage", "click left 5 200", 0},
    {"RightEdge", "click left 622 200", 1},
    {"RightEdgeRightButtonToLast", "click right 622 200", 11},
    {"RightEdgeBothButtonsOnePage", "click left+right 622 200", 1},
    {"RightEdgeOnLastPage", "key End\nclick left 622 200", 11},
    {"RightEdgeRightButtonOnLastPage", "key End\nclick right 622 200", 11},
    {"LeftEdgeBack", "key End\nclick left 5 200", 10},
    {"LeftEdgeRightButtonToFirst", "key End\nclick right 5 200", 0},
    {"EdgeNeedsYAbove100", "click left 622 100", 0},
    {"EdgeEndsAtY400", "click left 622 400", 1},
    {"EdgeNotBelow400", "click left 622 401", 0},
    {"NextButton", "click left 150 445", 1},
    {"NextButtonRightToLast", "click right 150 445", 11},
    {"NextButtonBothOnePage", "click left+right 150 445", 1},
    {"NextButtonOnLastPage", "key End\nclick left 150 445", 11},
    {"NextButtonTopRowDead", "click left 150 429", 0},
    {"NextButtonLeftColumnDead", "click left 138 445", 0},
    {"PrevButtonOnFirstPage", "click left 80 445", 0},
    {"PrevButtonBack", "key End\nclick left 80 445", 10},
    {"PrevButtonRightToFirst", "key End\nclick right 80 445", 0},
    {"PrevButtonBothOnePage", "key End\nclick left+right 80 445", 10},
    {"TwoClicksTwoPages", "click left 150 445\nwait 2\nclick left 150 445", 2},
};

class MenuTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(MenuTurn, LandsOnThePage) {
    const TurnCase& c = GetParam();
    MenuScenario run;
    // The appended wait 3 lets the turn finish drawing before the state line. The exit code is 3
    // because the script runs out.
    EXPECT_EQ(run.play(std::string(c.script) + "\nwait 3\nstate\n"), 3);
    const StateLine state = run.last_state();
    EXPECT_EQ(state.view(), "menu");
    EXPECT_EQ(state.at("current_page"), c.page);
    // For example, page 1 expects entry 44.
    EXPECT_EQ(state.at("current_entry"), 40 * c.page + 4);  // each page opens at its first entry
    const auto& screen = run.state_screens.back();
    // The page number is shown 1-based and padded to two digits: page 0 shows "01/12", page 10
    // shows "11/12". It is checked in colour 4 at (480, 62).
    const std::string numbers = (c.page < 9 ? "0" : "") + std::to_string(c.page + 1) + "/12";
    EXPECT_TRUE(text_drawn(screen, run.reader().issue, numbers, 480, 62, 4)) << numbers;
    // The previous button must show its pressed look on the first page, and the next button its
    // pressed look on the last page.
    EXPECT_EQ(button_pixel(screen, BUTTON_PREV),
              button_colour(BUTTON_PREV, c.page == 0 ? ButtonLook::pressed : ButtonLook::normal));
    EXPECT_EQ(button_pixel(screen, BUTTON_NEXT),
              button_colour(BUTTON_NEXT, c.page == 11 ? ButtonLook::pressed : ButtonLook::normal));
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Scenario, MenuTurn, ::testing::ValuesIn(TURNS),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The list is repainted from the store: nothing of the old page remains.
TEST(MenuTurnScreen, ThePageIsDrawnOverACleanList) {
    // Run a goes to the last page and back home, while run b never turns a page. Their final
    // screens must be identical byte for byte.
    MenuScenario a;
    a.play("move 600 20\nkey End\nkey Home\nwait 3\nstate\n");
    MenuScenario b;
    b.play("move 600 20\nwait 3\nstate\n");
    EXPECT_TRUE(ReaderFixture::differences(a.state_screens.back(), b.state_screens.back()).empty());
}

}  // namespace
}  // namespace zo63::testing
