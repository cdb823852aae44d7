/*
 * Checks the selection bar helpers. bar_colour_for maps one pixel to its highlighted colour,
 * highlight_bar saves the covered pixels into a caller's buffer and recolours them, and
 * restore_bar writes the buffer back. The bar tests call highlight_bar and then restore_bar with
 * the same position, width and buffer, and compare whole-screen snapshots.
 */
#include "drawing/selection_bar.h"

#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "support/case_name.h"

namespace zo63 {
namespace {

using display_test::DisplayFixture;

struct ColourCase {
    uint8_t pixel, text_colour, expected;
};

class BarColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(BarColour, RecoloursShadowTextAndBackground) {
    EXPECT_EQ(bar_colour_for(GetParam().pixel, GetParam().text_colour), GetParam().expected);
}

// The cases pin the rule: shadow colour 7 becomes 4Ch, a pixel equal to the text colour becomes 0,
// and anything else becomes 4Ah. {7, 7} shows the shadow check winning over the text match, and
// {0, 0} shows the text match winning over the background.
INSTANTIATE_TEST_SUITE_P(Rule, BarColour,
                         ::testing::Values(ColourCase{7, 4, 0x4C}, ColourCase{4, 4, 0},
                                           ColourCase{0, 4, 0x4A}, ColourCase{0x4A, 4, 0x4A},
                                           ColourCase{7, 7, 0x4C}, ColourCase{0, 0, 0},
                                           ColourCase{255, 9, 0x4A}),
                         [](const auto& case_info) {
                             return testing::case_name("Pixel", testing::hex(case_info.param.pixel), "Text",
                                                       testing::hex(case_info.param.text_colour));
                         });

struct BarCase {
    int x, y, width;
};

class HighlightBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(HighlightBar, SavesRecoloursAndRestoresExactly) {
    const BarCase& c = GetParam();
    DisplayFixture f;
    f.fill_pattern();
    const auto before = f.snapshot();
    std::vector<uint8_t> buffer(bar_buffer_size(c.width));
    highlight_bar(f.display, c.x, c.y, c.width, buffer, 4);

    auto expected = before;
    // The expected buffer is the covered pixels in row-major order, skipping rows past the bottom
    // and columns past the right edge, so a clipped bar saves fewer bytes.
    std::vector<uint8_t> saved;
    for (int r = 0; r < BAR_HEIGHT && c.y + r < SCREEN_HEIGHT; ++r)
        for (int col = 0; col < c.width && c.x + col < SCREEN_WIDTH; ++col) {
            uint8_t& p = expected[linear_address(c.x + col, c.y + r)];
            saved.push_back(p);
            p = bar_colour_for(p, 4);
        }
    EXPECT_EQ(f.snapshot(), expected);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), buffer.begin()));

    restore_bar(f.display, c.x, c.y, c.width, buffer);
    EXPECT_EQ(f.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Places, HighlightBar,
                         ::testing::Values(BarCase{240, 102, 300},  // first row splits at x = 256
                                           BarCase{40, 96, 300},    // a later row crosses banks
                                           BarCase{20, 404, 270},   // bank 3 into bank 4
                                           BarCase{500, 470, 300},  // clipped right and below
                                           BarCase{0, 0, 640}),
                         [](const auto& case_info) {
                             return testing::case_name("At", case_info.param.x, case_info.param.y, "Width",
                                                       case_info.param.width);
                         });

// Row 102 starts at 65280, so x 255 is byte 65535, the last of bank 0, and x 256 is the first of
// bank 1. The neighbours left of, right of and below the bar must stay 0.
TEST(HighlightBar, FirstRowOfTheMenuBarSplitsAcrossBanksZeroAndOne) {
    DisplayFixture f;
    std::vector<uint8_t> buffer(bar_buffer_size(300));
    highlight_bar(f.display, 240, 102, 300, buffer, 4);
    EXPECT_EQ(f.memory()[65535], BAR_COLOUR);      // (255, 102), bank 0
    EXPECT_EQ(f.memory()[BANK_SIZE], BAR_COLOUR);  // (256, 102), bank 1
    EXPECT_EQ(f.pixel(239, 102), 0);
    EXPECT_EQ(f.pixel(540, 102), 0);
    EXPECT_EQ(f.pixel(240, 116), 0);
}

TEST(HighlightBar, ShortBufferDrawsNothing) {
    DisplayFixture f;
    f.fill_pattern();
    const auto before = f.snapshot();
    // One byte short of bar_buffer_size: neither call may change the screen.
    std::vector<uint8_t> buffer(bar_buffer_size(300) - 1);
    highlight_bar(f.display, 240, 102, 300, buffer, 4);
    restore_bar(f.display, 240, 102, 300, buffer);
    EXPECT_EQ(f.snapshot(), before);
}

}  // namespace
}  // namespace zo63
