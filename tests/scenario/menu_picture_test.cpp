// Pictures opened from the menu come back to the complete menu screen.
#include <gtest/gtest.h>

#include <string>

#include "scenario/menu_scenario.h"
#include "scenario/menu_screen_check.h"

namespace zo63::testing {
namespace {

struct PictureCase {
    const char* name;
    const char* open;  // with the pointer parked at (300, 410)
    const char* answer;
    const char* mode_while_shown;
    long entry;
};

// Line 6 is the 320x200 picture, line 9 a 640x480 one.
const PictureCase PICTURES[] = {
    {"LowResByEnterAnsweredByKey", "key Down\nkey Down\nwait 3\nstate\nkey Enter", "key Space", "vga256", 6},
    {"LowResAnsweredByExtendedKey", "key Down\nkey Down\nwait 3\nstate\nkey Enter", "key Up", "vga256", 6},
    {"LowResAnsweredByClick", "key Down\nkey Down\nwait 3\nstate\nkey Enter", "click left 10 10", "vga256",
     6},
    {"FullByEnter", "key PageDown\nkey Up\nkey Up\nkey Up\nwait 3\nstate\nkey Enter", "key Space", "svga256",
     15},
    {"FullByClickAnsweredByRightClick",
     "move 100 249\nmove 300 410\nwait 3\nstate\nclick left 300 249\nmove 300 410", "click right 500 20",
     "svga256", 9},
};

class MenuPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(MenuPicture, ReturnsToTheCompleteMenu) {
    const PictureCase& c = GetParam();
    MenuScenario run;
    EXPECT_EQ(run.play(std::string("move 300 410\nwait 2\n") + c.open + "\nwait 5\nstate\n" + c.answer +
                       "\nwait 3\nmove 300 410\nwait 3\nstate\n"),
              3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].at("current_entry"), c.entry);
    EXPECT_EQ(states[1].view(), "picture");
    EXPECT_NE(states[1].text.find(std::string("\"mode\":\"") + c.mode_while_shown + "\""), std::string::npos)
        << states[1].text;
    EXPECT_EQ(states[2].view(), "menu");
    EXPECT_NE(states[2].text.find("\"mode\":\"svga256\""), std::string::npos);
    EXPECT_NE(states[2].text.find("\"screen_on\":true"), std::string::npos);
    EXPECT_EQ(states[2].at("current_entry"), c.entry);
    EXPECT_TRUE(ReaderFixture::differences(run.state_screens[0], run.state_screens[2]).empty());
    EXPECT_EQ(run.state_dacs[0], run.state_dacs[2]);
    EXPECT_EQ(run.machine().mouse.x_max(), 1248);
    EXPECT_EQ(run.machine().mouse.y_max(), 928);
}

INSTANTIATE_TEST_SUITE_P(Scenario, MenuPicture, ::testing::ValuesIn(PICTURES),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The pointer comes back where it was when the picture was answered, even
// after it moved during the view; the key that answered does not reach the menu.
TEST(MenuPictureAnswer, PointerPutBackAndKeyConsumed) {
    MenuScenario run;
    EXPECT_EQ(run.play("move 300 410\nwait 2\nkey Down\nkey Down\nwait 3\nkey Enter\nwait 5\nmove 40 40\n"
                       "key Down\nwait 5\nstate\n"),
              3);
    const StateLine state = run.last_state();
    EXPECT_EQ(state.view(), "menu");
    EXPECT_EQ(state.at("current_entry"), 6);
    EXPECT_NE(state.text.find("\"pointer\":[300,410]"), std::string::npos) << state.text;
}

}  // namespace
}  // namespace zo63::testing
