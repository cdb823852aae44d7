// The menu as run_menu opens it, and leaving it.
#include <gtest/gtest.h>

#include "scenario/menu_scenario.h"

namespace zo63::testing {
namespace {

TEST(MenuStart, OpensOnPageOneWithTheFirstEntryHighlighted) {
    MenuScenario run;
    EXPECT_EQ(run.play("state\nkey Esc\n"), 0);
    const StateLine state = run.last_state();
    EXPECT_EQ(state.view(), "menu");
    EXPECT_EQ(state.at("current_page"), 0);
    EXPECT_EQ(state.at("last_page"), 11);
    EXPECT_EQ(state.at("current_entry"), 4);
    EXPECT_NE(state.text.find("\"screen_on\":true"), std::string::npos) << state.text;
}

}  // namespace
}  // namespace zo63::testing
