// Golden frames of the menu's screens on the fixture issue, compared pixel
// for pixel. ZO63_UPDATE_GOLDEN=1 rewrites them from the current output.
#include <gtest/gtest.h>

#include <string>

#include "platform/png_frame.h"
#include "scenario/menu_scenario.h"
#include "support/golden_frame.h"

namespace zo63::testing {
namespace {

void expect_golden(const MenuScenario& run, const std::string& name) {
    std::string error;
    const auto frame = read_png(run.frame_path(name), &error);
    ASSERT_TRUE(frame) << error;
    EXPECT_TRUE(matches_golden("reader/" + name, *frame));
}

struct GoldenCase {
    const char* name;
    const char* script;  // ends on the screen to compare
};

const GoldenCase GOLDEN[] = {
    {"menu_left_column", "move 480 410\nwait 3"},
    {"menu_right_column", "move 480 410\nwait 2\nkey Right\nwait 3"},
    {"save_mode", "click left 360 445\nwait 2\nmove 200 300\nwait 3"},
    {"article_with_picture", "move 100 185\nwait 2\nkey Enter\nwait 3\nmove 560 300\nwait 3"},
    {"picture_320x200", "key Down\nkey Down\nwait 2\nkey Enter\nwait 5"},
};

class MenuGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(MenuGolden, MatchesTheStoredFrame) {
    const GoldenCase& c = GetParam();
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(c.script) + "\nshot " + c.name + "\n"), 3);
    expect_golden(run, c.name);
}

INSTANTIATE_TEST_SUITE_P(Scenario, MenuGolden, ::testing::ValuesIn(GOLDEN),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace zo63::testing
