// The start-up order and every way out through the shutdown, run as the
// program runs them on the fixture issue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/button_bar.h"
#include "shell/start_up.h"
#include "shell/startup_fixture.h"

namespace zo63::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Two images of ZO#63.CFG that differ only in their second byte; ON is written where the first
// state line must show music_playing 1.
const Bytes TRIDENT_MUSIC_ON = {2, 1, 0x5D, 0};
const Bytes TRIDENT_MUSIC_OFF = {2, 0, 0x5D, 0};

// Clicks 20 pixels to the right of the DOS button's left edge at y=440, then waits 10 so the click
// is handled before anything else in the script.
std::string click_dos() {
    const int x = button_left_x(BUTTON_DOS) + 20;
    return "click left " + std::to_string(x) + " 440\nwait 10\n";
}

// What shut_down leaves: music stopped, the mouse speed as the driver had
// it, the store given back, text mode 3.
void expect_shut_down(const StartupRun& run) {
    EXPECT_EQ(run.machine().vga.mode(), VideoMode::text);
    EXPECT_FALSE(run.reader().store.allocated());
    EXPECT_EQ(run.reader().music.music_playing, 0);
    EXPECT_FALSE(run.machine().sound.playing());
    const MouseSpeed speed = run.machine().mouse.speed();
    if (!run.machine().mouse.installed()) return;  // no driver: no speed to put back
    EXPECT_EQ(speed.horizontal, run.speed_before.horizontal);
    EXPECT_EQ(speed.vertical, run.speed_before.vertical);
    EXPECT_EQ(speed.double_speed_threshold, run.speed_before.double_speed_threshold);
}

// name becomes the case name, and script and options drive a single StartupRun.
struct WayOut {
    const char* name;
    std::string script;
    StartupOptions options;
};

class ShutDown : public ::testing::TestWithParam<WayOut> {};

TEST_P(ShutDown, EveryWayOutRunsTheShutdownSteps) {
    StartupRun run(GetParam().options);
    // Written before play, so start_up finds the configuration file when it reads it.
    run.put_file("ZO#63.CFG", TRIDENT_MUSIC_ON);
    EXPECT_EQ(run.play(GetParam().script), 0);
    ASSERT_FALSE(run.states().empty());
    // Music must be playing at the way out, so the check that shut_down stopped it means
    // something.
    EXPECT_EQ(run.states()[0].at("music_playing"), 1) << "music was playing at the way out";
    expect_shut_down(run);
}

// The default quit_after_state of -1 never closes the window; passing mouse as false runs without
// a mouse driver.
StartupOptions with_card(int quit_after_state = -1, bool mouse = true) {
    StartupOptions options;
    options.sound_card = true;
    options.mouse_installed = mouse;
    options.quit_after_state = quit_after_state;
    return options;
}

// The window-closed cases use quit_after_state to close at the first state line (0) or at the one
// after F10 (1). The trailing wait 5 gives the machine steps to act on the quit, and Enter with
// wait 2 opens the article before DOS is clicked.
INSTANTIATE_TEST_SUITE_P(
    Ways, ShutDown,
    ::testing::Values(
        WayOut{"EscInTheMenu", "wait 600\nstate\nkey Esc\n", with_card()},
        WayOut{"EscWithoutMouse", "wait 600\nstate\nkey Esc\n", with_card(-1, false)},
        WayOut{"DosButton", "wait 600\nstate\n" + click_dos(), with_card()},
        WayOut{"DosButtonInTheArticle", "wait 600\nstate\nkey Enter\nwait 2\n" + click_dos(), with_card()},
        WayOut{"WindowClosedInTheMenu", "wait 600\nstate\nwait 5\n", with_card(0)},
        WayOut{"WindowClosedOnTheHiddenScreen", "wait 600\nstate\nkey F10\nstate\nwait 5\n", with_card(1)}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(ShutDown, WindowClosedDuringTheIntroEndsInTextMode) {
    StartupOptions options = with_card(0);
    StartupRun run(options);
    run.put_file("ZO#63.CFG", TRIDENT_MUSIC_OFF);
    // After 30 ticks the intro is still on screen, so the quit lands there; music is off in this
    // configuration.
    EXPECT_EQ(run.play("wait 30\nstate\nwait 5\n"), 0);
    EXPECT_EQ(run.states()[0].view(), "intro");
    expect_shut_down(run);
}

TEST(ShutDown, WindowClosedInTheCardMenuLeavesNoFile) {
    StartupRun run(with_card(0));
    // With no configuration file the first state line is in the setup view, and closing the window
    // there must not write the file.
    EXPECT_EQ(run.play("key n\nstate\nwait 5\n"), 0);
    EXPECT_EQ(run.states()[0].view(), "setup");
    EXPECT_FALSE(run.file("ZO#63.CFG"));
    expect_shut_down(run);
}

TEST(StartUp, WithoutTheStoreTheMessageAndCodeOne) {
    StartupOptions options;
    options.screen_store_fails = true;
    StartupRun run(options);
    // A failing screen store ends the run at once with EXIT_NO_XMS and a console message. The
    // checks below show that the mode was not changed, no file was written and no script command
    // ran, not even the "wait 1".
    EXPECT_EQ(run.play("wait 1\n"), EXIT_NO_XMS);
    EXPECT_EQ(run.console(),
              "Nincs XMS Driver a mem\xA2ri\xA0"
              "ban!\r\n");
    EXPECT_EQ(run.machine().vga.mode(), VideoMode::text) << "the mode the program started in";
    EXPECT_FALSE(run.file("ZO#63.CFG")) << "nothing else happened";
    EXPECT_EQ(run.frontend().commands_run(), 0u) << "nothing waited for input";
}

TEST(StartUp, TheMenuComesUpOnTheStoredBackgroundWithTheFirstTune) {
    StartupRun run(with_card());
    run.put_file("ZO#63.CFG", TRIDENT_MUSIC_ON);
    EXPECT_EQ(run.play("wait 600\nstate\nkey Esc\n"), 0);
    const StateLine state = run.states()[0];
    EXPECT_EQ(state.view(), "menu");
    EXPECT_NE(state.text.find("\"mode\":\"svga256\""), std::string::npos);
    EXPECT_NE(state.text.find("\"screen_on\":true"), std::string::npos);
    EXPECT_EQ(state.at("selected_tune"), 0);
    EXPECT_EQ(state.at("mouse_present"), 1);
    // The menu palette is loaded and the background (chequer of 16..31) is on screen.
    const Snapshot& shot = run.snapshots[0];
    // All 768 DAC bytes must equal the issue's menu palette.
    EXPECT_TRUE(std::equal(shot.dac.begin(), shot.dac.end(), run.reader().issue.menu_palette.begin()));
    // In svga256 each pixel is one byte at x + 640*y. The background is a chequer of 40-pixel
    // squares cycling 16 to 31: at (639, 300) it gives 16 + (7+15)%16 = 22.
    EXPECT_EQ(shot.screen[639 + 300 * 640], 16 + (300 / 40 + 639 / 40) % 16);
}

}  // namespace
}  // namespace zo63::testing
