/*
 * Tests VirtualClock counting: each retrace is one tick, each run of POLLS_PER_TICK polls is
 * another, and a retrace starts a new run. Event strings are expanded to single letters and fed to
 * a bare clock, and also to a VirtualFrontend and a HeadlessFrontend sharing one Machine, which
 * must report the same ticks and microseconds.
 */
#include "platform/virtual_clock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/headless/headless_frontend.h"
#include "platform/machine.h"
#include "platform/virtual_frontend.h"

namespace zo63 {
namespace {

// Events as letters: 'r' a retrace, 'p' a poll; "p16" stands for 16 polls.
std::string expand(const std::string& events) {
    std::string out;
    for (size_t i = 0; i < events.size(); ++i) {
        // Only a 'p' followed by a digit is a count; stoi reads the digits and reports how many it
        // used, so i skips them. For example "p15r" gives fifteen 'p' and one 'r', and a lone 'p'
        // stays a single poll.
        if (events[i] == 'p' && i + 1 < events.size() &&
            std::isdigit(static_cast<unsigned char>(events[i + 1]))) {
            size_t used = 0;
            const int count = std::stoi(events.substr(i + 1), &used);
            out.append(static_cast<size_t>(count), 'p');
            i += used;
        } else {
            out += events[i];
        }
    }
    return out;
}

struct TickCase {
    const char* name;
    const char* events;
    uint64_t ticks;
};

// "p15rp15" gives 1 because the retrace drops the 15 pending polls. "rrp16rp31" gives 2 + 1 + 1 +
// 1 = 5, with 15 polls left over.
const TickCase TICKS[] = {
    {"Nothing", "", 0},
    {"OneRetrace", "r", 1},
    {"FifteenPollsAreNoTick", "p15", 0},
    {"SixteenPollsAreOneTick", "p16", 1},
    {"ThirtyTwoPollsAreTwo", "p32", 2},
    {"RetraceStartsANewRun", "p15rp15", 1},
    {"RunCountedAfterTheRetrace", "p15rp16", 2},
    {"RetracesAndPolls", "rrp16rp31", 5},
};

class VirtualClockTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(VirtualClockTicks, CountsRetracesAndRunsOfPolls) {
    VirtualClock clock;
    // void() makes both arms of the conditional void, since on_poll returns a bool.
    for (char e : expand(GetParam().events)) e == 'r' ? clock.on_retrace() : void(clock.on_poll());
    EXPECT_EQ(clock.ticks(), GetParam().ticks);
    EXPECT_EQ(clock.elapsed_us(), VirtualClock::ticks_to_us(GetParam().ticks));
}

// Both front ends without a window keep the same time for the same events.
TEST_P(VirtualClockTicks, BothMachineOnlyFrontEndsAgree) {
    VirtualFrontend plain;
    HeadlessFrontend scripted(parse_script("wait 1000000\n"), {});
    MachineOptions options;
    options.current_directory = std::filesystem::temp_directory_path();
    options.sound_card = false;
    // The machine is built on the plain front end, and the scripted one receives the same machine
    // and the same events.
    Machine machine(plain, options);
    for (char e : expand(GetParam().events)) {
        if (e == 'r') {
            plain.on_retrace(machine);
            scripted.on_retrace(machine);
        } else {
            plain.on_poll(machine);
            scripted.on_poll(machine);
        }
    }
    EXPECT_EQ(plain.ticks(), GetParam().ticks);
    EXPECT_EQ(scripted.ticks(), GetParam().ticks);
    EXPECT_EQ(plain.elapsed_us(), scripted.elapsed_us());
}

INSTANTIATE_TEST_SUITE_P(Events, VirtualClockTicks, ::testing::ValuesIn(TICKS),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Only the poll that completes a run returns true; the next poll starts a new run and returns
// false.
TEST(VirtualClock, PollReportsTheTickItCompleted) {
    VirtualClock clock;
    for (int i = 1; i < POLLS_PER_TICK; ++i) EXPECT_FALSE(clock.on_poll()) << i;
    EXPECT_TRUE(clock.on_poll());
    EXPECT_FALSE(clock.on_poll());
}

TEST(VirtualClock, SixtyTicksAreOneSecond) {
    // 1000000/60 is 16666.67, truncated for one tick. Sixty ticks still give exactly 1000000, not
    // 60*16666 = 999960.
    EXPECT_EQ(VirtualClock::ticks_to_us(60), 1000000u);
    EXPECT_EQ(VirtualClock::ticks_to_us(1), 16666u);
}

}  // namespace
}  // namespace zo63
