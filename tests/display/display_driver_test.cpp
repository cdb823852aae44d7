/*
 * Drives DisplayDriver on the fixture machine and reads the VGA state back. It checks the window
 * base after set_bank, memory after clear_video_memory, the mode that set_video_mode picks from
 * the card row and the three mode words, refresh switching, palette loads and the fade. Several
 * tests write card_index directly instead of calling select_card. The mode words then stay those
 * that card 0 copied in the fixture, unless a case sets them itself.
 */
#include "display/display_driver.h"

#include <gtest/gtest.h>

#include "display/card_table.h"
#include "display/display_fixture.h"
#include "support/case_name.h"

namespace zo63 {
namespace {

using display_test::DisplayFixture;

// Banks 0 to 4 cover the 640x480 byte screen, which is 307,200 bytes, or about 4.7 banks of
// 65,536. On the Everex row, bank 4 gives base 0, because only bank bits 0 and 1 reach the card.
TEST(SetBank, EveryCardShowsBanksZeroToFourExceptTheEverexAlias) {
    DisplayFixture f;
    for (uint8_t card = 0; card < CARD_COUNT; ++card) {
        f.display.card_index = card;
        for (uint8_t bank = 0; bank < 5; ++bank) {
            f.display.set_bank(bank);
            const uint32_t expected = (card == EVEREX_CARD && bank == 4) ? 0 : bank * BANK_SIZE;
            EXPECT_EQ(f.machine.vga.window_base(), expected) << int(card) << " bank " << int(bank);
        }
    }
}

// set_bank(2) on card 0 first sets a known base. With an index past the table, both later calls
// must leave the base at 2 x BANK_SIZE.
TEST(SetBank, IndexPastTheTableChangesNothing) {
    DisplayFixture f;
    f.display.set_bank(2);
    for (uint8_t card : {uint8_t{23}, uint8_t{200}}) {
        f.display.card_index = card;
        f.display.set_bank(4);
        f.display.set_bank(0);
        EXPECT_EQ(f.machine.vga.window_base(), 2 * BANK_SIZE);
    }
}

// Exactly five banks are cleared, so the byte at 5 x BANK_SIZE keeps the 0xAA fill. The last bank
// written stays mapped, so callers cannot assume bank 0 afterwards.
TEST(ClearVideoMemory, BlanksFiveBanksAndLeavesBankFourSelected) {
    DisplayFixture f;
    f.fill(0xAA);
    f.display.clear_video_memory();
    const auto mem = f.snapshot();
    for (size_t i = 0; i < 5 * BANK_SIZE; ++i) ASSERT_EQ(mem[i], 0) << i;
    EXPECT_EQ(mem[5 * BANK_SIZE], 0xAA);
    EXPECT_EQ(f.machine.vga.window_base(), 4 * BANK_SIZE);
}

// On Everex the fifth clear goes to base 0. The byte before 4 x BANK_SIZE is cleared, bank 4
// itself keeps 0xAA, and the window ends at base 0.
TEST(ClearVideoMemory, OnTheEverexBankFourClearsBankZeroAgain) {
    DisplayFixture f;
    f.display.card_index = EVEREX_CARD;
    f.fill(0xAA);
    f.display.clear_video_memory();
    EXPECT_EQ(f.memory()[4 * BANK_SIZE - 1], 0);
    EXPECT_EQ(f.memory()[4 * BANK_SIZE], 0xAA);
    EXPECT_EQ(f.machine.vga.window_base(), 0u);
}

// The card row, the three mode words stored into the driver before the call, the mode type
// requested, and the VGA mode expected afterwards.
struct ModeCase {
    uint8_t card;
    uint16_t word_640x480, word_640x400, word_800x600;
    ModeType type;
    VideoMode expected;
};

class SetVideoMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SetVideoMode, PicksTheModeCallByCardAndType) {
    const ModeCase& c = GetParam();
    DisplayFixture f;
    // Starting in BIOS mode 03h makes a call that changes nothing show up as VideoMode::text.
    f.display.set_bios_mode(0x03);
    // Fields are written directly, so a case can model a start from the file, where only some
    // words are set.
    f.display.card_index = c.card;
    f.display.mode_640x480 = c.word_640x480;
    f.display.mode_640x400 = c.word_640x400;
    f.display.mode_800x600 = c.word_800x600;
    f.display.set_video_mode(c.type);
    EXPECT_EQ(f.machine.vga.mode(), c.expected);
}

constexpr auto M480 = ModeType::mode_640x480;
constexpr auto M400 = ModeType::mode_640x400;
// For card 23, which is past the table, the 640x480 word alone decides the result: 0x1234 leaves
// text mode and 0x13 gives vga256. Everex reaches svga256 for a 640x400 request with all words 0.
INSTANTIATE_TEST_SUITE_P(Cards, SetVideoMode,
                         ::testing::Values(ModeCase{0, 0x5F, 0x5E, 0x5C, M480, VideoMode::svga256},
                                           ModeCase{1, 0x4F02, 0x4F02, 0x4F02, M480, VideoMode::svga256},
                                           // VESA 100h is not a mode our card answers: nothing changes
                                           ModeCase{1, 0x4F02, 0x4F02, 0x4F02, M400, VideoMode::text},
                                           // Everex: 31h after the menu, 30h after a start from the file
                                           ModeCase{12, 0, 0, 1, M480, VideoMode::svga256},
                                           ModeCase{12, 0, 0, 0, M400, VideoMode::svga256},
                                           ModeCase{22, 0x5B, 0x5B, 0x5B, M480, VideoMode::svga256},
                                           // a start from the file: only the 640x480 word is set
                                           ModeCase{3, 0x2E, 0, 0, M480, VideoMode::svga256},
                                           // damaged configuration: a word that is no mode call
                                           ModeCase{23, 0x1234, 0, 0, M480, VideoMode::text},
                                           ModeCase{23, 0x13, 0, 0, M480, VideoMode::vga256}),
                         [](const auto& case_info) {
                             return testing::case_name("Card", case_info.param.card,
                                                       case_info.param.type == M480 ? "640x480" : "640x400",
                                                       testing::hex(case_info.param.word_640x480));
                         });

// select_card copies the row's words into the driver. An index past the table is ignored, and the
// previous card and words stay.
TEST(SelectCard, CopiesTheRowsModeWords) {
    DisplayFixture f;
    f.display.select_card(EVEREX_CARD);
    EXPECT_EQ(f.display.card_index, EVEREX_CARD);
    EXPECT_EQ(f.display.mode_640x480, 0);
    EXPECT_EQ(f.display.mode_800x600, 1);
    f.display.select_card(23);  // no such row
    EXPECT_EQ(f.display.card_index, EVEREX_CARD);
}

// screen_off only stops refresh: the pixel written before it stays in memory.
TEST(ScreenOffOn, SwitchesRefreshOnly) {
    DisplayFixture f;
    f.pixel(5, 5) = 9;
    f.display.screen_off();
    EXPECT_FALSE(f.machine.vga.refresh_on());
    EXPECT_EQ(f.pixel(5, 5), 9);
    f.display.screen_on();
    EXPECT_TRUE(f.machine.vga.refresh_on());
}

// i % 64 keeps every entry in 0 to 63. black_palette must leave a DAC equal to a zero-initialised
// Palette.
TEST(Palette, BlackAndLoadSetAllEntries) {
    DisplayFixture f;
    Palette p;
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i % 64);
    f.display.load_palette(p);
    EXPECT_EQ(f.machine.vga.dac(), p);
    f.display.black_palette();
    EXPECT_EQ(f.machine.vga.dac(), Palette{});
}

// The value filled into every palette entry, and the value every entry must hold after fade_out.
struct FadeCase {
    uint8_t start;
    uint8_t end;
};

class FadeOut : public ::testing::TestWithParam<FadeCase> {};

// Besides the DAC, palette_buffer must hold the faded values, and only one retrace wait may be
// counted for the whole fade.
TEST_P(FadeOut, ThirtyTwoStepsOfTwoThenOneRetrace) {
    DisplayFixture f;
    Palette p;
    p.fill(GetParam().start);
    f.display.load_palette(p);
    const uint64_t retraces = f.machine.retrace_count();
    f.display.fade_out();
    Palette expected;
    expected.fill(GetParam().end);
    EXPECT_EQ(f.machine.vga.dac(), expected);
    EXPECT_EQ(f.display.palette_buffer, expected);
    EXPECT_EQ(f.machine.retrace_count(), retraces + 1);
}

// 32 steps of 2 take 62 to 0 and 63 to 1. fade_step leaves values of 0 and 1 alone, so even starts
// end at 0 and odd starts at 1.
INSTANTIATE_TEST_SUITE_P(Values, FadeOut,
                         ::testing::Values(FadeCase{0, 0}, FadeCase{1, 1}, FadeCase{2, 0}, FadeCase{3, 1},
                                           FadeCase{62, 0}, FadeCase{63, 1}),
                         [](const auto& case_info) {
                             return testing::case_name("From", case_info.param.start);
                         });

// Entries of 2 and above drop by 2, for example 63 becomes 61, and 0 and 1 stay. Index 767 checks
// that the far end of the palette is stepped too.
TEST(FadeStep, SubtractsTwoFromTwoAndAboveOnly) {
    Palette p{};
    p[0] = 0, p[1] = 1, p[2] = 2, p[3] = 63, p[767] = 10;
    fade_step(p);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 61);
    EXPECT_EQ(p[767], 8);
}

}  // namespace
}  // namespace zo63
