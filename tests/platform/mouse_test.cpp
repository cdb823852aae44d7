// The mouse driver keeps every button change until a read has reported it.
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zo63 {
namespace {

// A step is either a host change of the buttons ("h" and the new bits) or a
// read that must report the given bits ("r" and the bits).
struct Step {
    // 'h' sets the host buttons to `buttons`; 'r' expects peek and read to report `buttons`.
    char kind;
    uint16_t buttons;
};

struct LatchCase {
    const char* name;
    std::vector<Step> steps;
};

class MouseLatch : public ::testing::TestWithParam<LatchCase> {};

TEST_P(MouseLatch, ReportsEveryChangeOnce) {
    MouseDriver mouse;
    mouse.reset();
    int read_number = 0;
    for (const Step& step : GetParam().steps) {
        if (step.kind == 'h') {
            mouse.host_buttons(step.buttons);
            continue;
        }
        // Peek must report the same bits as the read that follows, so peeking never uses up a
        // latched change.
        EXPECT_EQ(mouse.peek().buttons, step.buttons) << "peek before read " << read_number;
        EXPECT_EQ(mouse.read().buttons, step.buttons) << "read " << read_number;
        ++read_number;
    }
}

constexpr uint16_t L = mouse_button::LEFT, R = mouse_button::RIGHT;

// Between reads, one tap reads as down and then up. Two taps read as two clicks. The three taps in
// ManyTapsKeepTheLatest still read as only two clicks and then up. A right tap while left is held
// reads as L|R and then L.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MouseLatch,
    ::testing::Values(
        LatchCase{"HeldButtonReadsDownUntilReleased",
                  {{'h', L}, {'r', L}, {'r', L}, {'h', 0}, {'r', 0}, {'r', 0}}},
        LatchCase{"PressAndReleaseBetweenReadsIsOneClick",
                  {{'h', L}, {'h', 0}, {'r', L}, {'r', 0}, {'r', 0}}},
        LatchCase{"BothButtonsTappedTogether", {{'h', L | R}, {'h', 0}, {'r', L | R}, {'r', 0}}},
        LatchCase{"ReleaseAndPressAgainBetweenReadsShowsTheRelease",
                  {{'h', L}, {'r', L}, {'h', 0}, {'h', L}, {'r', 0}, {'r', L}, {'h', 0}, {'r', 0}}},
        LatchCase{"TwoTapsBetweenReadsAreTwoClicks",
                  {{'h', L}, {'h', 0}, {'h', L}, {'h', 0}, {'r', L}, {'r', 0}, {'r', L}, {'r', 0}}},
        LatchCase{"ManyTapsKeepTheLatest",
                  {{'h', L},
                   {'h', 0},
                   {'h', L},
                   {'h', 0},
                   {'h', L},
                   {'h', 0},
                   {'r', L},
                   {'r', 0},
                   {'r', L},
                   {'r', 0},
                   {'r', 0}}},
        LatchCase{"RightTapWhileLeftHeld",
                  {{'h', L}, {'r', L}, {'h', L | R}, {'h', L}, {'r', L | R}, {'r', L}}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(MouseLatchReset, ResetForgetsUnreadChanges) {
    MouseDriver mouse;
    mouse.reset();
    mouse.host_buttons(mouse_button::LEFT);
    mouse.host_buttons(0);
    // The second reset drops the latched press, so the read reports no buttons.
    mouse.reset();
    EXPECT_EQ(mouse.read().buttons, 0);
}

TEST(MouseLatchReset, NoDriverReportsNothing) {
    // The false argument makes a machine without a mouse driver, and host button changes are then
    // never reported.
    MouseDriver mouse(false);
    mouse.host_buttons(mouse_button::LEFT);
    mouse.host_buttons(0);
    EXPECT_EQ(mouse.read().buttons, 0);
}

}  // namespace
}  // namespace zo63
