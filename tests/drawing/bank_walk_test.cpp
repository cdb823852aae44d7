/*
 * Tests the bank-walking helpers. screen_cursor splits a screen point into a bank and a 16-bit
 * offset. BankWalk writes pixels through the bank window and switches bank when the offset wraps.
 * walk_block applies a callback over a rectangle, and visible_block clips a block to the screen.
 * The boundary cases sit on the last byte of one bank and the first byte of the next.
 */
#include "drawing/bank_walk.h"

#include <gtest/gtest.h>

#include "display/card_table.h"
#include "display/display_fixture.h"
#include "support/case_name.h"

namespace zo63 {
namespace {

using display_test::DisplayFixture;

// A screen point and the bank and offset it must split into.
struct CursorCase {
    int x, y;
    uint8_t bank;
    uint16_t offset;
};

class ScreenCursorOf : public ::testing::TestWithParam<CursorCase> {};

TEST_P(ScreenCursorOf, SplitsTheLinearAddress) {
    const CursorCase& c = GetParam();
    EXPECT_EQ(screen_cursor(c.x, c.y), (ScreenCursor{c.bank, c.offset}));
}

// (255,102) is linear 102 x 640 + 255 = 65,535, the last byte of bank 0. (384,409) is 262,144, the
// start of bank 4. (639,479) is 307,199, which is offset 45,055 in bank 4.
INSTANTIATE_TEST_SUITE_P(Boundaries, ScreenCursorOf,
                         ::testing::Values(CursorCase{0, 0, 0, 0}, CursorCase{255, 102, 0, 65535},
                                           CursorCase{256, 102, 1, 0}, CursorCase{383, 409, 3, 65535},
                                           CursorCase{384, 409, 4, 0}, CursorCase{639, 479, 4, 45055}),
                         [](const auto& case_info) {
                             return testing::case_name("X", case_info.param.x, "Y", case_info.param.y);
                         });

// The walk starts at linear 65,530, so the sixth step crosses the bank end. 65,530 + 12 = 65,542
// leaves the cursor at bank 1, offset 6.
TEST(BankWalk, StepsIntoTheNextBankRightAfterTheLastByte) {
    DisplayFixture f;
    BankWalk walk(f.display, screen_cursor(250, 102));
    for (int i = 0; i < 12; ++i) {
        walk.pixel() = uint8_t(100 + i);
        walk.step();
    }
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f.pixel(250 + i, 102), 100 + i) << i;
    EXPECT_EQ(walk.cursor(), (ScreenCursor{1, 6}));
    EXPECT_EQ(f.machine.vga.window_base(), BANK_SIZE);
}

TEST(BankWalk, RowEndWhoseStrideCarriesStartsTheNextRowInTheNextBank) {
    DisplayFixture f;
    f.fill(0xEE);
    // Row 102 ends at linear 65,289, offset + 630 carries: row 103 is in bank 1.
    walk_block(f.display, 0, 101, VisibleBlock{10, 3}, [](uint8_t& p) { p = 1; });
    // Columns 10 and 11 and rows 100 and 104 must keep 0xEE, so the walk neither runs past a row
    // nor skips one when the bank changes inside the block.
    for (int y = 100; y < 105; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(f.pixel(x, y), (y >= 101 && y <= 103 && x < 10) ? 1 : 0xEE) << x << "," << y;
    EXPECT_EQ(f.machine.vga.window_base(), BANK_SIZE);
}

// On Everex, bank 4 maps to base 0, so a write at the start of bank 4 lands at memory()[0] and the
// real pixel stays 0.
TEST(BankWalk, EverexBankFourWritesIntoBankZero) {
    DisplayFixture f;
    f.display.card_index = EVEREX_CARD;
    f.fill(0);
    BankWalk walk(f.display, screen_cursor(384, 409));
    walk.pixel() = 9;
    EXPECT_EQ(f.memory()[0], 9);
    EXPECT_EQ(f.pixel(384, 409), 0);
}

// With card 23, set_bank leaves the bank 0 window mapped, so offset 0 of bank 1 writes to
// memory()[0].
TEST(BankWalk, CardPastTheTableKeepsTheWindowWhereItWas) {
    DisplayFixture f;
    f.fill(0);
    f.display.set_bank(0);
    f.display.card_index = 23;
    BankWalk walk(f.display, screen_cursor(256, 102));  // bank 1 offset 0
    walk.pixel() = 9;
    EXPECT_EQ(f.memory()[0], 9);
    EXPECT_EQ(f.pixel(256, 102), 0);
}

// A block origin and size, then the visible width and height expected.
struct ClipCase {
    int x, y, w, h;
    uint16_t vw, vh;
};

class VisibleBlockOf : public ::testing::TestWithParam<ClipCase> {};

TEST_P(VisibleBlockOf, KeepsThePartOnTheScreen) {
    const ClipCase& c = GetParam();
    const VisibleBlock b = visible_block(c.x, c.y, c.w, c.h);
    EXPECT_EQ(b.width, c.vw);
    EXPECT_EQ(b.height, c.vh);
}

// An origin past the right or bottom edge, or left of the screen, gives an empty block. A 70000 x
// 70000 block at (639,479) clips to 1x1, and a zero width keeps its height.
INSTANTIATE_TEST_SUITE_P(Edges, VisibleBlockOf,
                         ::testing::Values(ClipCase{0, 0, 640, 480, 640, 480},
                                           ClipCase{600, 0, 100, 14, 40, 14},
                                           ClipCase{0, 470, 10, 20, 10, 10}, ClipCase{640, 0, 5, 5, 0, 0},
                                           ClipCase{0, 480, 5, 5, 0, 0}, ClipCase{-1, 0, 5, 5, 0, 0},
                                           ClipCase{639, 479, 70000, 70000, 1, 1},
                                           ClipCase{10, 10, 0, 5, 0, 5}),
                         [](const auto& case_info) {
                             const auto& c = case_info.param;
                             return testing::case_name("At", c.x, c.y, "Size", c.w, c.h);
                         });

}  // namespace
}  // namespace zo63
