// Save mode: entries clicked are written to numbered files, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "reader/pointer.h"
#include "scenario/menu_scenario.h"
#include "scenario/menu_screen_check.h"

namespace zo63::testing {
namespace {

// The click at (360, 445) hits the same button that does nothing in the article viewer. From the
// menu it enters save mode, and a second click there leaves it.
constexpr const char* ENTER_SAVE = "click left 360 445\nwait 3\n";

// Rows are 16 pixels apart: y 185 is entry 5 (an article, saved as VX63CIKK.005) and y 201 is
// entry 6 (a picture, saved as VXPIC006.PCX). Row 6 of the right column is entry 26, 20 above its
// left neighbour. Entry 4 is highlighted but never clicked, so no .004 file appears.
TEST(MenuSave, ClicksWriteTheEntriesAndMoveTheHighlight) {
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(ENTER_SAVE) + "state\n"
                                                 "click left 100 185\nwait 3\nstate\n"
                                                 "click left 100 201\nwait 3\nstate\n"
                                                 "click left 100 137\nwait 3\nstate\n"
                                                 "click left 622 200\nwait 3\nstate\n"),
              3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[0].view(), "save");
    EXPECT_EQ(states[0].at("current_entry"), 4);
    EXPECT_EQ(states[1].at("current_entry"), 5);
    EXPECT_EQ(states[2].at("current_entry"), 6);
    EXPECT_EQ(states[3].at("current_entry"), 6);   // a heading: nothing
    EXPECT_EQ(states[4].at("current_entry"), 26);  // the edge is a line here, no page turn
    EXPECT_EQ(states[4].at("current_page"), 0);
    EXPECT_EQ(run.file("VX63CIKK.005"), run.item(ITEM_ARTICLE));
    EXPECT_EQ(run.file("VXPIC006.PCX"), run.item(ITEM_PICTURE_LOW));
    EXPECT_EQ(run.file("VXPIC026.PCX"), run.item(ITEM_PICTURE_LOW));
    EXPECT_FALSE(run.file("VX63CIKK.004"));
    EXPECT_FALSE(run.file("VX63CIKK.002"));
}

// In the menu a click at y 415 is ignored (MenuIgnoredClick's AtY415), but in save mode it reaches
// row 19 and writes that entry.
TEST(MenuSave, Row19IsClickableInSaveMode) {
    FixtureIssue fixture = FixtureIssue::standard();
    fixture.set_line(19, "Row nineteen", ENTRY_PICTURE, ITEM_PICTURE);
    MenuScenario run(fixture);
    EXPECT_EQ(run.play(std::string(ENTER_SAVE) + "click left 100 415\nwait 3\nstate\n"), 3);
    EXPECT_EQ(run.last_state().at("current_entry"), 19);
    EXPECT_EQ(run.file("VXPIC019.PCX"), run.item(ITEM_PICTURE));
}

// Clicking the same entry again rewrites the file, and its bytes still equal the item's.
TEST(MenuSave, TheSameEntryTwiceWritesItAgain) {
    MenuScenario run;
    EXPECT_EQ(
        run.play(std::string(ENTER_SAVE) + "click left 100 185\nwait 3\nclick left 100 185\nwait 3\nstate\n"),
        3);
    EXPECT_EQ(run.file("VX63CIKK.005"), run.item(ITEM_ARTICLE));
}

// Only the disk image's non-zero pixels are compared, at (200 + col, 300 + row); zero pixels are
// left unchecked, so the background may show through them.
TEST(MenuSave, ThePointerIsTheDisk) {
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(ENTER_SAVE) + "move 200 300\nwait 3\nstate\n"), 3);
    const auto& screen = run.state_screens.back();
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            const uint8_t image = fixture_pointer_pixel(POINTER_DISK, row, col);
            if (image) {
                EXPECT_EQ(screen.at(size_t(300 + row) * 640 + 200 + col), image) << row << "," << col;
            }
        }
}

// Holding the left button on Up does not draw its pressed look. Clicks on Music and Colour leave
// the scheme at 1, and the final screen matches the first pixel for pixel.
TEST(MenuSave, UpMusicAndColourDoNothingNotEvenTheirLook) {
    MenuScenario run;
    EXPECT_EQ(
        run.play(
            std::string(ENTER_SAVE) +
            "move 220 445\nwait 3\nstate\n"
            "press left\nwait 3\nstate\nrelease\nclick left 290 445\nwait 3\nclick left 530 445\nwait 3\n"
            "move 220 445\nwait 3\nstate\n"),
        3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u);
    for (Button b : {BUTTON_UP, BUTTON_MUSIC, BUTTON_COLOR})
        EXPECT_EQ(button_pixel(run.state_screens[1], b), button_colour(b, ButtonLook::normal));
    EXPECT_EQ(states[2].view(), "save");
    EXPECT_EQ(states[2].at("colour_scheme"), 1);
    EXPECT_TRUE(ReaderFixture::differences(run.state_screens[0], run.state_screens[2]).empty());
}

// Right-clicking Next jumps to the last page, 11, whose first entry is 444; Prev then gives page
// 10. Pages hold 40 entries, so leaving save mode puts the highlight on 10 × 40 + 4 = 404.
TEST(MenuSave, PageButtonsTurnAndSaveReturnsToTheMenu) {
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(ENTER_SAVE) + "click right 150 445\nwait 3\nstate\n"
                                                 "click left 80 445\nwait 3\nstate\n"
                                                 "click left 360 445\nwait 3\nstate\n"),
              3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].at("current_page"), 11);
    EXPECT_EQ(states[0].at("current_entry"), 444);
    EXPECT_EQ(states[1].at("current_page"), 10);
    EXPECT_EQ(states[1].view(), "save");
    EXPECT_EQ(states[2].view(), "menu");
    EXPECT_EQ(states[2].at("current_entry"), 404);
}

struct LeaveCase {
    const char* name;
    const char* script;
};

class MenuSaveLeave : public ::testing::TestWithParam<LeaveCase> {};

// Esc and the DOS button both end the program from save mode. The last state line is the one taken
// before leaving, the card is in text mode and the store has been released.
TEST_P(MenuSaveLeave, EndsTheProgramInTextMode) {
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(ENTER_SAVE) + "state\n" + GetParam().script + "\nwait 3\nstate\n"), 0);
    EXPECT_EQ(run.last_state().view(), "save");
    EXPECT_EQ(run.machine().vga.mode(), VideoMode::text);
    EXPECT_FALSE(run.reader().store.allocated());
}

INSTANTIATE_TEST_SUITE_P(Scenario, MenuSaveLeave,
                         ::testing::Values(LeaveCase{"Esc", "key Esc"},
                                           LeaveCase{"Dos", "click left 450 445"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Enter opens the highlighted article, and Esc from it returns to save mode rather than to the
// plain menu.
TEST(MenuSave, EnterOpensTheArticleAndReturnsIntoSaveMode) {
    MenuScenario run;
    EXPECT_EQ(run.play(std::string(ENTER_SAVE) + "key Enter\nwait 3\nstate\nkey Esc\nwait 3\nstate\n"), 3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].view(), "article");
    EXPECT_EQ(states[1].view(), "save");
}

}  // namespace
}  // namespace zo63::testing
