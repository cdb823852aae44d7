// The intro's timed wait on the virtual clock, and the two pictures run by
// the whole program.
#include "viewers/intro.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "platform/virtual_frontend.h"
#include "reader/reader.h"
#include "shell/startup_fixture.h"
#include "support/golden_frame.h"

namespace zo63::testing {
namespace {

constexpr uint32_t NOON = 12 * 360000;

// A reader with nothing to show, on a machine whose clock starts at `start`.
struct WaitBench {
    VirtualFrontend frontend;
    Machine machine;
    Issue issue;
    Reader reader;

    explicit WaitBench(uint32_t start, bool mouse = true)
        : machine(frontend, options(start, mouse)), reader(machine, issue, ReaderOptions{"none", nullptr}) {}

    static MachineOptions options(uint32_t start, bool mouse) {
        MachineOptions o;
        o.start_time_hundredths = start;
        o.mouse_installed = mouse;
        return o;
    }
    // Virtual microseconds that timed_wait(n) took.
    uint64_t measure(uint16_t n) {
        const uint64_t before = frontend.elapsed_us();
        timed_wait(reader, n);
        return frontend.elapsed_us() - before;
    }
};

TEST(ClockValue, SecondsTimes128PlusHalfTheHundredths) {
    struct Case {
        uint8_t seconds, hundredths;
        uint16_t value;
    };
    for (const Case c : {Case{0, 0, 0}, Case{0, 1, 0}, Case{0, 99, 49}, Case{1, 0, 128}, Case{59, 99, 7601},
                         Case{58, 2, 7425}}) {
        DosTime t;
        t.seconds = c.seconds;
        t.hundredths = c.hundredths;
        EXPECT_EQ(clock_value(t), c.value) << int(c.seconds) << "." << int(c.hundredths);
    }
}

// The first hundredth after `start` (in hundredths since midnight) at which
// the clock value has passed the start's by more than n.
uint32_t expected_hundredths(uint32_t start, uint16_t n) {
    auto value = [start](uint32_t t) {
        uint32_t s = t / 100 % 60, h = t % 100, s0 = start / 100 % 60;
        if (s < s0) s += 60;
        return (s * 256 + h) >> 1;
    };
    const uint32_t deadline = value(start) + n;
    uint32_t t = start;
    while (value(t) <= deadline) ++t;
    return t - start;
}

struct WaitCase {
    const char* name;
    uint32_t start;  // hundredths since midnight
    uint16_t n;
    double min_seconds, max_seconds;
};

class TimedWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(TimedWait, EndsWhenTheClockValueHasPassedTheDeadline) {
    const WaitCase& c = GetParam();
    WaitBench bench(c.start);
    const uint64_t took = bench.measure(c.n);
    const uint64_t expected_us = uint64_t{expected_hundredths(c.start, c.n)} * 10000;
    EXPECT_GE(took, expected_us);
    EXPECT_LT(took, expected_us + VirtualClock::ticks_to_us(1) + 1) << "one tick of virtual time at most";
    EXPECT_GE(expected_us, c.min_seconds * 1e6);
    EXPECT_LE(expected_us, c.max_seconds * 1e6);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, TimedWait,
    ::testing::Values(WaitCase{"First_AtHundredth0", NOON, INTRO_1_WAIT, 2.89, 2.90},
                      WaitCase{"First_AtHundredth1", NOON + 1, INTRO_1_WAIT, 2.89, 2.90},
                      WaitCase{"First_AtHundredth98", NOON + 98, INTRO_1_WAIT, 2.01, 2.02},
                      WaitCase{"First_AtHundredth99", NOON + 99, INTRO_1_WAIT, 2.01, 2.02},
                      WaitCase{"First_AtHundredth50", NOON + 50, INTRO_1_WAIT, 2.01, 2.90},
                      WaitCase{"Second_AtHundredth0", NOON, INTRO_2_WAIT, 5.00, 5.00},
                      WaitCase{"Second_AtHundredth98", NOON + 98, INTRO_2_WAIT, 4.21, 4.22},
                      WaitCase{"Second_AtSecond58", NOON + 5800, INTRO_2_WAIT, 4.21, 5.00},
                      WaitCase{"First_AtSecond59_99", NOON + 5999, INTRO_1_WAIT, 2.01, 2.90},
                      WaitCase{"MusicBox_AtSecond57", NOON + 5730, 1000, 7.53, 8.00}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(TimedWait, AKeyEndsItAtOnceAndIsConsumed) {
    WaitBench bench(NOON);
    int polls = 0;
    bench.frontend.set_poll_hook([&polls](Machine& m) {
        if (++polls == 100) m.keyboard.push(*pc_key_for_char('q'));
    });
    const uint64_t took = bench.measure(INTRO_2_WAIT);
    EXPECT_LT(took, 200000u);
    EXPECT_FALSE(bench.machine.keyboard.key_waiting());
}

TEST(TimedWait, AMouseButtonEndsItOnlyWithAMouse) {
    for (const bool present : {true, false}) {
        WaitBench bench(NOON);
        bench.reader.pointer.mouse_present = present ? 1 : 0;
        bench.machine.mouse.host_buttons(mouse_button::RIGHT);
        const uint64_t took = bench.measure(INTRO_1_WAIT);
        if (present)
            EXPECT_LT(took, 100000u);
        else
            EXPECT_GE(took, 2890000u);
    }
}

// Later runs (a stored configuration) with the intro on the virtual clock: the
// first picture lasts at most 2.9 s (174 ticks), the second at most 5 s.
TEST(Intro, KeyCutsTheFirstPictureOnly) {
    StartupRun run(StartupOptions{});
    run.put_file("ZO#63.CFG", {2, 0, 0x5D, 0});
    // The first poll is the mouse set-up's; one tick later the first wait
    // polls. The key comes during the first wait; 200 ticks later the second picture
    // still shows; by tick 330 it is over (the uncut intro would still run).
    EXPECT_EQ(run.play("wait 1\nkey Space\nwait 200\nstate\nwait 130\nstate\nkey Esc\n"), 0);
    ASSERT_EQ(run.states().size(), 2u);
    EXPECT_EQ(run.states()[0].view(), "intro");
    EXPECT_EQ(run.states()[1].view(), "menu");
}

struct IntroInput {
    const char* name;
    bool mouse;
    std::string first_command;
    const char* view_at_330;
    const char* view_at_20;
};

class IntroCut : public ::testing::TestWithParam<IntroInput> {};

TEST_P(IntroCut, EndsTheWaitsItShould) {
    StartupOptions options;
    options.mouse_installed = GetParam().mouse;
    StartupRun run(options);
    run.put_file("ZO#63.CFG", {2, 0, 0x5D, 0});
    // How the run ends after the second state line does not matter here.
    run.play("wait 1\n" + GetParam().first_command + "wait 20\nstate\nwait 310\nstate\n");
    ASSERT_EQ(run.states().size(), 2u);
    EXPECT_EQ(run.states()[0].view(), GetParam().view_at_20);
    EXPECT_EQ(run.states()[1].view(), GetParam().view_at_330);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, IntroCut,
    ::testing::Values(IntroInput{"NoInput", true, "", "intro", "intro"},
                      IntroInput{"ClickCutsTheFirst", true, "click left 100 100\n", "menu", "intro"},
                      // A button held through the fade and the second decoding ends the second wait too.
                      IntroInput{"HeldButtonCutsBoth", true, "move 300 20\npress left\n", "menu", "menu"},
                      IntroInput{"ClickWithoutMouseDoesNothing", false, "click left 100 100\n", "intro",
                                 "intro"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Intro, LeavesTheDisplayOffAndThePaletteFaded) {
    TempDir dir;
    const auto& [issue, archive] = packed_startup_issue();
    write_file(dir / "ZO#63.EXE", archive);
    VirtualFrontend frontend;
    MachineOptions options;
    options.current_directory = dir.path();
    Machine machine(frontend, options);
    Reader reader(machine, issue, ReaderOptions{"ZO#63.EXE", nullptr});
    reader.display.select_card(2);
    reader.display.set_video_mode();
    run_intro(reader);
    EXPECT_EQ(reader.view, View::intro);
    EXPECT_FALSE(machine.vga.refresh_on());
    for (uint8_t component : machine.vga.dac()) ASSERT_LE(component, 1) << "32 fade steps of 2";
    const double seconds = frontend.elapsed_us() / 1e6;
    EXPECT_GE(seconds, 2.01 + 4.21);
    EXPECT_LE(seconds, 2.90 + 5.00 + 0.2) << "the waits and two fades";
}

TEST(Intro, BothPicturesAsGoldenFrames) {
    StartupRun run(StartupOptions{});
    run.put_file("ZO#63.CFG", {2, 0, 0x5D, 0});
    EXPECT_EQ(run.play("wait 1\nshot intro1\nkey a\nwait 2\nshot intro2\nkey b\nwait 60\nkey Esc\n"), 0);
    ASSERT_EQ(run.shots.size(), 2u);
    EXPECT_TRUE(matches_golden("startup/intro1", run.shots["intro1"]));
    EXPECT_TRUE(matches_golden("startup/intro2", run.shots["intro2"]));
}

}  // namespace
}  // namespace zo63::testing
