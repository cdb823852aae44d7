/*
 * Tests Machine on a VirtualFrontend, where each wait_retrace advances virtual time by 1/60 s. The
 * tests cover: the DOS time of day counted from a start given in hundredths since midnight; a
 * clock that can be frozen; blocking reads that let ticks pass; console text that goes to the host
 * or onto the screen; a quit handled at the next poll; and the JSON state line. options_at gives
 * each machine the system temp folder as its current directory.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/virtual_frontend.h"

namespace zo63 {
namespace {

MachineOptions options_at(uint32_t start_hundredths) {
    MachineOptions o;
    o.current_directory = std::filesystem::temp_directory_path();
    o.start_time_hundredths = start_hundredths;
    return o;
}

struct ClockCase {
    const char* name;
    uint32_t start;  // hundredths since midnight
    int retraces;    // virtual time passed, 1/60 s each
    DosTime expected;
};

class MachineClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(MachineClock, TimeOfDayFollowsElapsedTime) {
    const auto& c = GetParam();
    VirtualFrontend frontend;
    Machine machine(frontend, options_at(c.start));
    // Time advances only through retraces, so the expected time is the start plus retraces/60 s.
    for (int i = 0; i < c.retraces; ++i) machine.wait_retrace();
    DosTime t = machine.get_time();
    EXPECT_EQ(t.hours, c.expected.hours);
    EXPECT_EQ(t.minutes, c.expected.minutes);
    EXPECT_EQ(t.seconds, c.expected.seconds);
    EXPECT_EQ(t.hundredths, c.expected.hundredths);
}

// Traces: 1 frame is 1.67 hundredths and truncates to 1. 5.99 s plus 60 frames gives 6.99 s. 58 s
// plus 150 frames (2.5 s) gives 0:01:00.50. 8639950 is 23:59:59.50, so one more second wraps to
// 0:00:00.50. A start of one day plus 100 is taken modulo a day and reads as 1 s.
INSTANTIATE_TEST_SUITE_P(Table, MachineClock,
                         ::testing::Values(ClockCase{"noon", 12 * 360000, 0, {12, 0, 0, 0}},
                                           ClockCase{"one_frame", 0, 1, {0, 0, 0, 1}},     // 16.7 ms
                                           ClockCase{"three_frames", 0, 3, {0, 0, 0, 5}},  // 50 ms
                                           ClockCase{"second", 5 * 100 + 99, 60, {0, 0, 6, 99}},
                                           ClockCase{"minute_boundary", 58 * 100, 150, {0, 1, 0, 50}},
                                           ClockCase{"midnight", 8639950, 60, {0, 0, 0, 50}},
                                           ClockCase{"start_past_midnight", 8640000 + 100, 0, {0, 0, 1, 0}}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Machine, FrozenClockStandsStillAndResumesWhereItStopped) {
    VirtualFrontend frontend;
    Machine machine(frontend, options_at(0));
    for (int i = 0; i < 60; ++i) machine.wait_retrace();
    machine.set_clock_frozen(true);
    // While frozen, the 600 retraces add nothing. After thawing, 30 more retraces add 0.5 s to
    // 1.00 s.
    for (int i = 0; i < 600; ++i) machine.wait_retrace();
    DosTime t = machine.get_time();
    EXPECT_EQ(t.seconds, 1);
    EXPECT_EQ(t.hundredths, 0);
    machine.set_clock_frozen(false);
    for (int i = 0; i < 30; ++i) machine.wait_retrace();
    t = machine.get_time();
    EXPECT_EQ(t.seconds, 1);
    EXPECT_EQ(t.hundredths, 50);
}

TEST(Machine, BlockingReadsLetVirtualTimePass) {
    VirtualFrontend frontend;
    Machine machine(frontend, options_at(0));
    frontend.set_poll_hook([&frontend](Machine& m) {
        // The hook runs on every poll and pushes F10 once, at tick 120; the key_waiting guard
        // stops a second push.
        if (frontend.ticks() == 120 && !m.keyboard.key_waiting()) m.keyboard.push({0x00, scan::F10});
    });
    EXPECT_EQ(machine.read_char(), 0x00);
    EXPECT_EQ(machine.read_char(), scan::F10);
    EXPECT_EQ(frontend.ticks(), 120u);
    // Ticks come from polls alone: 120 ticks of POLLS_PER_TICK polls each, plus one final poll.
    EXPECT_EQ(frontend.polls(), 120u * POLLS_PER_TICK + 1);
}

TEST(Machine, ReadKeyTakesExtendedKeysWholeAndKeyWaitingLeavesThem) {
    VirtualFrontend frontend;
    Machine machine(frontend, options_at(0));
    machine.keyboard.push({0x00, scan::PAGE_DOWN});
    machine.keyboard.push({0x0D, scan::ENTER});
    EXPECT_TRUE(machine.key_waiting());
    EXPECT_EQ(machine.read_key(), (Key{0x00, scan::PAGE_DOWN}));
    machine.flush_keyboard();
    EXPECT_FALSE(machine.key_waiting());
    // key_waiting, read_key and flush_keyboard each poll once, so there are three polls.
    EXPECT_EQ(frontend.polls(), 3u);
}

TEST(Machine, ConsoleGoesToTheHostInTextModeAndOntoTheScreenInGraphics) {
    std::ostringstream host;
    VirtualFrontend frontend;
    MachineOptions o = options_at(0);
    o.console_out = &host;
    Machine machine(frontend, o);
    // In the starting text mode, printed text reaches console_out byte for byte.
    machine.print_text("Ok.\r\n");
    EXPECT_EQ(host.str(), "Ok.\r\n");
    machine.vga.bios_set_mode(0x12);
    machine.print_text("1. ..");
    EXPECT_EQ(host.str(), "Ok.\r\n") << "nothing reaches the terminal in graphics";
    // The transcript keeps all printed text whatever the mode. "1. .." is five characters, which
    // leaves the cursor at column 5.
    EXPECT_EQ(machine.console.transcript(), "Ok.\r\n1. ..");
    EXPECT_EQ(machine.vga.cursor_column(), 5);
    bool drawn = false;
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 16; ++y) drawn |= machine.vga.plane(k)[y * 80] != 0;
    EXPECT_TRUE(drawn);
}

TEST(Machine, QuitRequestRunsTheHandlerOnceAtTheNextPoll) {
    VirtualFrontend frontend;
    Machine machine(frontend, options_at(0));
    int handled = 0;
    machine.set_quit_handler([&] {
        ++handled;
        // The handler runs inside a poll and may poll again, yet it is still called only once.
        machine.wait_retrace();  // the shutdown may still use the machine
        throw ProcessEnd{7};
    });
    machine.wait_retrace();
    machine.request_quit();
    try {
        machine.key_waiting();
        FAIL() << "the poll should have ended the program";
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 7);
    }
    EXPECT_EQ(handled, 1);
}

TEST(Machine, QuitWithoutHandlerEndsWithCodeZero) {
    VirtualFrontend frontend;
    Machine machine(frontend, options_at(0));
    machine.request_quit();
    try {
        machine.wait_retrace();
        FAIL();
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 0);
    }
}

TEST(Machine, StateLineCarriesThePlatformFieldsAndTheProvidersMembers) {
    VirtualFrontend frontend;
    Machine machine(frontend, options_at(0));
    machine.mouse.reset();
    machine.mouse.set_x_range(0, 1248);
    machine.mouse.set_y_range(0, 928);
    // The host position (200,100) in the doubled range shows as pointer [100,50] in the state
    // line.
    machine.mouse.host_move(200, 100);
    machine.vga.bios_set_mode(0x5F);
    machine.vga.set_refresh(false);
    EXPECT_EQ(machine.state_json(42),
              R"({"frame":42,"mode":"svga256","screen_on":false,"pointer":[100,50]})");
    // The provider's members are appended after the platform fields, separated by a comma.
    machine.set_state_provider([] { return std::string(R"("view":"menu","current_page":3)"); });
    EXPECT_EQ(
        machine.state_json(0),
        R"({"frame":0,"mode":"svga256","screen_on":false,"pointer":[100,50],"view":"menu","current_page":3})");
}

}  // namespace
}  // namespace zo63
