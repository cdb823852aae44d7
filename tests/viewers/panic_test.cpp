// F10's hidden text screen from the menu and from an article page, and the
// screen that comes back.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "shell/startup_fixture.h"
#include "support/golden_frame.h"

namespace zo63::testing {
namespace {

// To the menu of a later run (music on: it keeps playing throughout).
constexpr const char* TO_MENU = "wait 600\n";

// Each test gets a fresh StartupRun with the sound card on and the file ZO#63.CFG put in place
// before any script plays; the bytes of that file are kept as they stand.
class HiddenScreen : public ::testing::Test {
protected:
    void SetUp() override {
        StartupOptions options;
        options.sound_card = true;
        run = std::make_unique<StartupRun>(options);
        run->put_file("ZO#63.CFG", {2, 1, 0x5D, 0});
    }

    // Checks state lines k (before F10), k+1 (hidden) and k+2 (back).
    void expect_hidden_then_back(size_t k, const std::string& view) {
        // Each "state" command in a script adds one state line, and this helper indexes the
        // snapshots with the same k as the state lines: k is before F10, k+1 is the hidden screen
        // and k+2 is the screen that comes back.
        const auto states = run->states();
        // A fatal assertion in a helper returns only from the helper, and the calling test goes
        // on, but this check stops the indexing below from going past the end when the script gave
        // fewer than three state lines.
        ASSERT_GE(states.size(), k + 3);
        const StateLine &before = states[k], &hidden = states[k + 1], &back = states[k + 2];
        EXPECT_EQ(before.view(), view);
        EXPECT_EQ(hidden.view(), "hidden");
        EXPECT_NE(hidden.text.find("\"mode\":\"text\""), std::string::npos);
        EXPECT_EQ(hidden.at("music_playing"), 1) << "the music goes on";
        const Snapshot& text = run->snapshots[k + 1];
        // With three iterators, std::equal reads as many entries of the issue's panic_screen as
        // the snapshot's screen holds, so the hidden text must match it entry for entry from the
        // start.
        EXPECT_TRUE(
            std::equal(text.screen.begin(), text.screen.end(), run->reader().issue.panic_screen.begin()));
        EXPECT_EQ(text.cursor_row, 75) << "the cursor is parked below the screen";
        EXPECT_EQ(back.view(), view);
        for (const char* field : {"current_page", "current_entry", "article_page", "article_last_page",
                                  "text_colour", "music_playing", "selected_tune"})
            EXPECT_EQ(back.at(field), before.at(field)) << field;
        EXPECT_NE(back.text.find("\"mode\":\"svga256\""), std::string::npos);
        EXPECT_NE(back.text.find("\"screen_on\":true"), std::string::npos);
        // Above the button bar the same screen comes back (the bar shows its
        // buttons as the stored background has them).
        const auto& was = run->snapshots[k].screen;
        const auto& now = run->snapshots[k + 2].screen;
        // Only the first 416 * 640 = 266,240 entries are compared, so a difference in the button
        // bar below them does not count.
        const size_t above_bar = 416 * 640;
        size_t differing = 0;
        // Each comparison adds 1 when the entries differ and 0 when they match, so the result is a
        // count of differing entries and not just a flag.
        for (size_t i = 0; i < above_bar; ++i) differing += was[i] != now[i];
        EXPECT_EQ(differing, 0u) << "the same screen comes back";
        EXPECT_EQ(run->snapshots[k + 2].dac, run->snapshots[k].dac);
        const Snapshot& after = run->snapshots[k + 2];
        // These are checked against fixed values rather than against the snapshot before, so after
        // F10 the mouse limits and speed must be exactly these.
        EXPECT_EQ(after.mouse_x_max, 1248);
        EXPECT_EQ(after.mouse_y_max, 928);
        EXPECT_EQ(after.mouse_speed.horizontal, 150);
        EXPECT_EQ(after.mouse_speed.vertical, 150);
    }

    std::unique_ptr<StartupRun> run;
};

TEST_F(HiddenScreen, FromTheMenuAndBack) {
    // Down is pressed before the first state line, so state 0 follows Down, state 1 follows F10,
    // and state 2 follows x and a wait of 2; the Esc at the end is not part of the check.
    EXPECT_EQ(
        run->play(std::string(TO_MENU) + "key Down\nstate\nkey F10\nstate\nkey x\nwait 2\nstate\nkey Esc\n"),
        0);
    expect_hidden_then_back(0, "menu");
}

TEST_F(HiddenScreen, FromArticlePageFiveAndBack) {
    std::string script = std::string(TO_MENU) + "key Enter\n";
    for (int turn = 0; turn < 5; ++turn) script += "key Right\n";
    // Enter and five Rights lead to the page checked below (5 of 6); the second F10 ends the
    // hidden screen, and the two Esc presses come after the last state line.
    script += "state\nkey F10\nstate\nkey F10\nwait 2\nstate\nkey Esc\nkey Esc\n";
    EXPECT_EQ(run->play(script), 0);
    ASSERT_GE(run->states().size(), 1u);
    EXPECT_EQ(run->states()[0].at("article_page"), 5);
    EXPECT_EQ(run->states()[0].at("article_last_page"), 6);
    expect_hidden_then_back(0, "article");
}

TEST_F(HiddenScreen, AnExtendedKeyEndsItAndDoesNothingElse) {
    // Right is given while the text screen shows; expect_hidden_then_back then requires the menu
    // and every compared field to be as before, so the key must not also move anything.
    EXPECT_EQ(run->play(std::string(TO_MENU) + "state\nkey F10\nstate\nkey Right\nwait 2\nstate\nkey Esc\n"),
              0);
    expect_hidden_then_back(0, "menu");
}

TEST_F(HiddenScreen, GoldenFrame) {
    // The shot is taken while the text screen shows, before x ends it.
    EXPECT_EQ(run->play(std::string(TO_MENU) + "key F10\nshot hidden\nkey x\nkey Esc\n"), 0);
    ASSERT_EQ(run->shots.count("hidden"), 1u);
    EXPECT_TRUE(matches_golden("startup/hidden", run->shots["hidden"]));
}

}  // namespace
}  // namespace zo63::testing
