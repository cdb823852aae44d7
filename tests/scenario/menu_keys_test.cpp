// The menu driven by keys through the headless front end, with and without a mouse.
#include <gtest/gtest.h>

#include <string>

#include "scenario/menu_scenario.h"
#include "scenario/menu_screen_check.h"

namespace zo63::testing {
namespace {

struct KeyStep {
    const char* key;
    long page, entry;
    const char* view;
};

// One walk over every key of the table; each row is the state after its key
// (F10's hidden screen is answered with a key that the menu ignores).
const KeyStep WALK[] = {
    {"Down", 0, 5, "menu"},     {"Down", 0, 6, "menu"},
    {"Up", 0, 5, "menu"},       {"PageDown", 0, 18, "menu"},
    {"Down", 0, 18, "menu"},    {"PageUp", 0, 4, "menu"},
    {"Up", 0, 4, "menu"},       {"Right", 0, 24, "menu"},
    {"Right", 1, 44, "menu"},   {"Left", 0, 24, "menu"},
    {"Left", 0, 4, "menu"},     {"Left", 0, 4, "menu"},
    {"End", 11, 444, "menu"},   {"Right", 11, 464, "menu"},
    {"Right", 11, 464, "menu"}, {"End", 11, 464, "menu"},
    {"Home", 0, 4, "menu"},     {"Home", 0, 4, "menu"},
    {"F1", 0, 4, "menu"},       {"F2", 0, 4, "menu"},
    {"F3", 0, 4, "menu"},       {"F10\nwait 3\nkey Space", 0, 4, "menu"},
    {"Enter", 0, 4, "article"}, {"Esc", 0, 4, "menu"},
    {"Down", 0, 5, "menu"},     {"Down", 0, 6, "menu"},
    {"Enter", 0, 6, "picture"}, {"Space", 0, 6, "menu"},
};

std::string walk_script() {
    std::string script;
    for (const KeyStep& step : WALK) script += std::string("key ") + step.key + "\nwait 3\nstate\n";
    return script;
}

void expect_walk(const MenuScenario& run) {
    const auto states = run.states();
    ASSERT_EQ(states.size(), std::size(WALK));
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(std::to_string(i) + ": " + WALK[i].key);
        EXPECT_EQ(states[i].view(), WALK[i].view);
        EXPECT_EQ(states[i].at("current_page"), WALK[i].page);
        EXPECT_EQ(states[i].at("current_entry"), WALK[i].entry);
    }
}

TEST(MenuKeyWalk, EveryKeyWithAMouse) {
    MenuScenario run;
    EXPECT_EQ(run.play("move 300 410\n" + walk_script() + "key Esc\nwait 3\nstate\n"), 0);
    expect_walk(run);
    EXPECT_EQ(run.machine().vga.mode(), VideoMode::text);
}

// Without a mouse no pointer is drawn and clicks do nothing; the keys drive it all.
TEST(MenuKeyWalk, EveryKeyWithoutAMouse) {
    MenuScenario run(FixtureIssue::standard(), ScenarioOptions{false, 0});
    EXPECT_EQ(run.play(walk_script() + "click left 150 445\nwait 3\nkey Esc\nwait 3\nstate\n"), 0);
    expect_walk(run);
    for (const auto& screen : run.state_screens) {
        if (screen.size() != 640u * 480u) continue;
        for (uint8_t colour : {FIXTURE_POINTER_COLOURS[0][0], FIXTURE_POINTER_COLOURS[0][1]})
            EXPECT_FALSE(has_colour(screen, 0, 0, 640, 480, colour));
    }
}

// The wheel stands for Up and Down in the menu (and for nothing on the hidden screen).
TEST(MenuWheel, MovesTheHighlight) {
    MenuScenario run;
    EXPECT_EQ(
        run.play("move 300 410\nwheel down\nwait 3\nstate\nwheel down\nwait 3\nwheel up\nwait 3\nstate\n"
                 "key F10\nwait 3\nwheel down\nwait 3\nstate\nkey Space\nwait 3\nstate\n"),
        3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].at("current_entry"), 5);
    EXPECT_EQ(states[1].at("current_entry"), 5);
    EXPECT_EQ(states[2].view(), "hidden");
    EXPECT_EQ(states[3].view(), "menu");
    EXPECT_EQ(states[3].at("current_entry"), 5);
}

TEST(MenuKeyWalk, MusicKeysWithMusicOn) {
    MenuScenario run(FixtureIssue::standard(), ScenarioOptions{true, 1});
    EXPECT_EQ(
        run.play(
            "key F2\nwait 2\nstate\nkey F3\nwait 2\nstate\nkey F3\nwait 2\nstate\nkey F1\nwait 2\nstate\n"),
        3);
    const auto states = run.states();
    ASSERT_EQ(states.size(), 4u);
    const long tune[] = {1, 1, 1, 0}, playing[] = {1, 0, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(states[i].at("selected_tune"), tune[i]) << i;
        EXPECT_EQ(states[i].at("music_playing"), playing[i]) << i;
    }
}

}  // namespace
}  // namespace zo63::testing
