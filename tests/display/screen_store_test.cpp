/*
 * Tests ScreenStore, which saves a drawn menu screen and copies it back later. store_pattern
 * passes store_menu_screen a drawing callback. The callback records the refresh state, fills
 * memory with a pattern, snapshots it as the background, and loads a grey palette. Each test then
 * overwrites memory and checks which bytes a restore brings back and whether the DAC changes. It
 * also checks that nothing is copied after a failed allocation or after free_store.
 */
#include "display/screen_store.h"

#include <gtest/gtest.h>

#include "display/display_fixture.h"

namespace zo63 {
namespace {

using display_test::DisplayFixture;

struct StoreFixture : DisplayFixture {
    // allocation_fails is handed to the store so that one test can make its allocation fail.
    // menu_palette uses i % 61, so a restore that loads it is easy to tell from the grey fill.
    explicit StoreFixture(bool allocation_fails = false) : store(display, allocation_fails) {
        for (size_t i = 0; i < menu_palette.size(); ++i) menu_palette[i] = static_cast<uint8_t>(i % 61);
    }
    // Stores a patterned "menu background" drawn with a grey palette.
    void store_pattern() {
        store.store_menu_screen([this] {
            // This runs inside the callback, to show that store_menu_screen turns refresh off
            // while drawing.
            refresh_while_drawing = machine.vga.refresh_on();
            fill_pattern();
            // The snapshot is taken after the fill, so background holds exactly what the store
            // must save.
            background = snapshot();
            Palette grey;
            grey.fill(30);
            display.load_palette(grey);
        });
    }

    ScreenStore store;
    Palette menu_palette{};
    std::vector<uint8_t> background;
    // This starts true, so the test fails if the callback never runs.
    bool refresh_while_drawing = true;
};

TEST(ScreenStore, StoreLeavesABlackScreenAndRestoreBringsTheMenuBack) {
    StoreFixture f;
    ASSERT_TRUE(f.store.available());
    f.store_pattern();
    EXPECT_FALSE(f.refresh_while_drawing);
    EXPECT_TRUE(f.machine.vga.refresh_on());
    EXPECT_TRUE(f.store.allocated());
    // After storing, the visible screen is left zeroed and the grey palette stays in the DAC.
    for (size_t i = 0; i < SCREEN_BYTES; ++i) ASSERT_EQ(f.memory()[i], 0) << i;
    Palette grey;
    grey.fill(30);
    EXPECT_EQ(f.machine.vga.dac(), grey);

    f.fill(0x77);
    f.store.restore_menu_screen(f.menu_palette);
    EXPECT_EQ(f.machine.vga.dac(), f.menu_palette);
    const size_t tail_end = 4 * BANK_SIZE + FULL_TAIL_BYTES;  // 44 bytes past the screen
    for (size_t i = 0; i < tail_end; ++i) ASSERT_EQ(f.memory()[i], f.background[i]) << i;
    // The copy must stop exactly at tail_end: the next byte keeps the 0x77 fill.
    EXPECT_EQ(f.memory()[tail_end], 0x77);
}

TEST(ScreenStore, AreaRestoreStopsAtRow415X544AndKeepsTheDac) {
    StoreFixture f;
    f.store_pattern();
    f.fill(0x55);
    f.display.black_palette();
    f.store.restore_menu_area();
    EXPECT_EQ(f.machine.vga.dac(), Palette{});
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // The area ends at linear 415 x 640 + 544 = 266,144. That byte and everything after it
            // keep 0x55, and the DAC stays black.
            const bool restored = y < 415 || (y == 415 && x < 544);
            const uint8_t expected = restored ? f.background[linear_address(x, y)] : 0x55;
            ASSERT_EQ(f.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// When allocation fails, both restores still run: restore_menu_screen loads the palette, but every
// byte in six banks keeps 0x33.
TEST(ScreenStore, FailedAllocationRestoresNothingButThePalette) {
    StoreFixture f(true);
    EXPECT_FALSE(f.store.available());
    f.store_pattern();
    EXPECT_FALSE(f.store.allocated());
    f.fill(0x33);
    f.store.restore_menu_screen(f.menu_palette);
    EXPECT_EQ(f.machine.vga.dac(), f.menu_palette);
    f.store.restore_menu_area();
    for (size_t i = 0; i < 6 * BANK_SIZE; ++i) ASSERT_EQ(f.memory()[i], 0x33) << i;
}

// free_store drops the saved copy, so later restores leave memory untouched.
TEST(ScreenStore, AfterFreeTheRestoresCopyNothing) {
    StoreFixture f;
    f.store_pattern();
    f.store.free_store();
    EXPECT_FALSE(f.store.allocated());
    f.fill(0x44);
    f.store.restore_menu_screen(f.menu_palette);
    f.store.restore_menu_area();
    for (size_t i = 0; i < 6 * BANK_SIZE; ++i) ASSERT_EQ(f.memory()[i], 0x44) << i;
}

}  // namespace
}  // namespace zo63
