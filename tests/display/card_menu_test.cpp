// The video card menu: the report of the machine's display, the menu texts
// at their cells, and the characters that pick a card or leave.
#include "display/card_menu.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "display/card_table.h"
#include "display/display_driver.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "platform/virtual_frontend.h"
#include "shell/startup_fixture.h"

namespace zo63::testing {
namespace {

// A display in mode 12h whose keyboard receives the given keys, one per poll.
struct MenuBench {
    VirtualFrontend frontend;
    Machine machine{frontend};
    DisplayDriver display{machine};
    // Keys not yet handed to the machine; what is left afterwards shows how many keys the menu
    // read.
    std::deque<Key> keys;

    explicit MenuBench(std::vector<Key> typed) : keys(typed.begin(), typed.end()) {
        display.set_bios_mode(0x12);
        // Each frontend poll pushes at most one key, and nothing once the queue is empty.
        frontend.set_poll_hook([this](Machine& m) {
            if (keys.empty()) return;
            m.keyboard.push(keys.front());
            keys.pop_front();
        });
    }
    std::string cells(int row, int column, size_t count, uint8_t colour) const {
        return read_cells(machine.vga, row, column, count, colour);
    }
};

Key ch(char c) {
    return *pc_key_for_char(c);
}
Key named(const char* name) {
    return *pc_key_named(name);
}

struct Choice {
    const char* name;
    std::vector<Key> keys;
    // Index into VIDEO_CARDS of the card the keys should pick.
    uint8_t card;
};

class CardChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(CardChoice, TakesTheCardAndItsThreeModeWords) {
    MenuBench bench(GetParam().keys);
    choose_video_card(bench.display);
    const VideoCard& card = VIDEO_CARDS[GetParam().card];
    // Digits 0 to 9 pick cards 0 to 9, and letters A to M in either case pick 10 to 22, so 'c'
    // gives 12 and 'h' gives 17.
    EXPECT_EQ(bench.display.card_index, GetParam().card);
    EXPECT_EQ(bench.display.mode_640x480, card.mode_640x480);
    EXPECT_EQ(bench.display.mode_640x400, card.mode_640x400);
    EXPECT_EQ(bench.display.mode_800x600, card.mode_800x600);
    EXPECT_TRUE(bench.keys.empty()) << "every key before the choice was read";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CardChoice,
    ::testing::Values(
        Choice{"Digit0", {ch('0')}, 0}, Choice{"Digit9", {ch('9')}, 9}, Choice{"UpperA", {ch('A')}, 10},
        Choice{"UpperM", {ch('M')}, 22}, Choice{"LowerH", {ch('h')}, 17}, Choice{"UpperH", {ch('H')}, 17},
        Choice{"LowerI", {ch('i')}, 18}, Choice{"UpperI", {ch('I')}, 18}, Choice{"LowerM", {ch('m')}, 22},
        // Between 9 and A, after M, between Z and a, after m: ignored.
        Choice{"IgnoredFirst", {ch(':'), ch('@'), ch('N'), ch('Z'), ch('`'), ch('n'), ch('~'), ch('4')}, 4},
        // An extended key's scan code is read as a character.
        Choice{"CursorUpIsH", {named("Up")}, 17}, Choice{"CursorRightIsM", {named("Right")}, 22},
        // F1 (3Bh) is ";", ignored; its 00h prefix is ignored too.
        Choice{"F1Ignored", {named("F1"), ch('c')}, 12}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(CardMenu, EscSetsTextModeAndEndsWithCodeZero) {
    MenuBench bench({ch('x'), named("Esc"), ch('1')});
    // Card 5 is selected beforehand so that any change made by 'x' or by ESC would show in
    // card_index.
    bench.display.select_card(5);
    try {
        choose_video_card(bench.display);
        FAIL() << "ESC returned";
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 0);
    }
    EXPECT_EQ(bench.machine.vga.mode(), VideoMode::text);
    EXPECT_EQ(bench.display.card_index, 5) << "nothing chosen";
    EXPECT_EQ(bench.keys.size(), 1u) << "the key after ESC was not read";
}

TEST(CardMenu, TextsAtTheirCellsAndColours) {
    MenuBench bench({ch('0')});
    choose_video_card(bench.display);
    EXPECT_EQ(bench.cells(17, 4, 26, 5), MENU_TITLE_TEXT);
    EXPECT_EQ(bench.cells(17, 4, 26, 5), std::string("V\x8FLASZD KI A VGA K\x8FRTY\x8F"
                                                     "D: "));
    // Rows 18 to 25 each hold one menu line of 57 cells in colour 2, starting at column 10.
    for (int row = 0; row < 8; ++row) EXPECT_EQ(bench.cells(18 + row, 10, 57, 2), MENU_LINES[row]) << row;
    // The entries of a line start at its characters 0, 19 and 40.
    EXPECT_EQ(bench.cells(19, 50, 15, 2), "H. CiRRUS LOGiC");
    EXPECT_EQ(bench.cells(25, 29, 10, 2), "F. REALTEK");
    EXPECT_EQ(bench.cells(25, 50, 16, 2), "M. MX-86010 v2.0");
    EXPECT_EQ(bench.cells(27, 28, 22, 1), "ESC. VISSZA A DOS-BA !");
    for (std::string_view line : MENU_LINES) EXPECT_EQ(line.size(), 57u);
}

TEST(CardMenu, OurMachineReportsAVesaBiosAndNoChip) {
    MenuBench bench({});
    // With no report passed, detect_video_card describes the bench machine: a VESA BIOS, but no
    // chip that answers a probe.
    detect_video_card(bench.display);
    EXPECT_EQ(bench.cells(12, 4, 20, 5), "DETECTED:           ");
    EXPECT_EQ(bench.cells(12, 15, 20, 2), std::string(20, ' ')) << "no chip probe answers";
    EXPECT_EQ(bench.cells(13, 15, 20, 2), "VESA COMPATiBLE SVGA");
    EXPECT_EQ(bench.cells(15, 5, 66, 1), std::string(66, ' ')) << "window A is 07h: no warning";
}

struct ReportCase {
    const char* name;
    VideoProbeReport report;
    std::string row12_from_15;  // 21 cells in colour 2
    std::string row13;          // 20 cells at column 15, colour 2
    bool warning;
};

class ProbeReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ProbeReport, DrawsTheRowsOfTheReport) {
    MenuBench bench({});
    detect_video_card(bench.display, GetParam().report);
    // Row 12 is read from column 15, one cell wider than row 13, so a text starting at column 16
    // shows together with the cell before it.
    EXPECT_EQ(bench.cells(12, 15, 21, 2), GetParam().row12_from_15);
    EXPECT_EQ(bench.cells(13, 15, 20, 2), GetParam().row13);
    // Row 15 must hold VESA_WARNING_TEXT when the case expects a warning, and 66 blanks otherwise.
    const std::string warning = GetParam().warning ? std::string(VESA_WARNING_TEXT) : std::string(66, ' ');
    EXPECT_EQ(bench.cells(15, 5, 66, 1), warning);
    EXPECT_EQ(VESA_WARNING_TEXT.size(), 66u);
}

// In these cases the warning appears only for a VESA BIOS whose third report value is not 07h: 05h
// warns and 07h does not.
INSTANTIATE_TEST_SUITE_P(
    Reports, ProbeReport,
    ::testing::Values(
        ReportCase{"TridentWithVesa",
                   {"TRiDENT SVGA", true, 0x07},
                   "TRiDENT SVGA         ",
                   "VESA COMPATiBLE SVGA",
                   false},
        // No VESA BIOS: the unknown text from column 16 covers the chip name but its first letter.
        ReportCase{"TsengWithoutVesa",
                   {"TSENG ET-4000 SVGA", false, 0},
                   "TISMERETLEN SVGA     ",
                   std::string(20, ' '),
                   false},
        ReportCase{"NothingAtAll", {"", false, 0}, " ISMERETLEN SVGA     ", std::string(20, ' '), false},
        ReportCase{"VesaWindowNot07", {"", true, 0x05}, std::string(21, ' '), "VESA COMPATiBLE SVGA", true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace zo63::testing
