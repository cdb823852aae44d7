// The configuration record and the first-run dialogue, run as the program
// runs them: every case starts the whole program in a fresh folder.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "display/card_menu.h"
#include "shell/configuration.h"
#include "shell/startup_fixture.h"
#include "support/golden_frame.h"

namespace zo63::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Past the two intros (at most 2.9 s and 5 s) into the menu, a state line, then Esc.
constexpr const char* TO_MENU_AND_OUT = "wait 600\nstate\nkey Esc\n";

// The record is the card, the music flag, then the 16-bit mode word low byte first: {17, 1,
// 0x4F02} encodes to 17, 1, 0x02, 0x4F, and decoding returns the same record.
TEST(ConfigRecord, FourBytesCardMusicModeLowByteFirst) {
    const auto bytes = encode_config({17, 1, 0x4F02});
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), (Bytes{17, 1, 0x02, 0x4F}));
    const auto back = decode_config(bytes);
    ASSERT_TRUE(std::holds_alternative<ConfigRecord>(back));
    EXPECT_EQ(std::get<ConfigRecord>(back), (ConfigRecord{17, 1, 0x4F02}));
}

// Input bytes and the expected record. nullopt means decoding must fail with a message.
struct DecodeCase {
    const char* name;
    Bytes bytes;
    std::optional<ConfigRecord> record;  // none: damaged
};

class ConfigDecode : public ::testing::TestWithParam<DecodeCase> {};

// decode_config returns either a record or a complaint string. An unexpected complaint is printed
// with the failure, and an expected one must name ZO#63.CFG.
TEST_P(ConfigDecode, RecordOrComplaint) {
    const auto decoded = decode_config(GetParam().bytes);
    if (GetParam().record) {
        ASSERT_TRUE(std::holds_alternative<ConfigRecord>(decoded)) << std::get<std::string>(decoded);
        EXPECT_EQ(std::get<ConfigRecord>(decoded), *GetParam().record);
    } else {
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
        EXPECT_NE(std::get<std::string>(decoded).find("ZO#63.CFG"), std::string::npos);
    }
}

// Bytes past the fourth are ignored, and fewer than four are rejected. Card 22 is accepted, while
// 23 and 200 are refused. Card 0 is refused with mode words 0, 0x03 and 0x015F, yet card 12 is
// accepted with mode word 0.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigDecode,
    ::testing::Values(DecodeCase{"Trident", {2, 0, 0x5D, 0}, ConfigRecord{2, 0, 0x5D}},
                      DecodeCase{"VesaMusicOn", {1, 1, 0x02, 0x4F}, ConfigRecord{1, 1, 0x4F02}},
                      DecodeCase{"EverexModeWordZero", {12, 0, 0, 0}, ConfigRecord{12, 0, 0}},
                      DecodeCase{"LastCard", {22, 0, 0x5B, 0}, ConfigRecord{22, 0, 0x5B}},
                      DecodeCase{
                          "LongerFileFirstFourCount", {2, 1, 0x5D, 0, 0xFF, 0xFF}, ConfigRecord{2, 1, 0x5D}},
                      DecodeCase{"Empty", {}, std::nullopt}, DecodeCase{"TwoBytes", {2, 0}, std::nullopt},
                      DecodeCase{"ThreeBytes", {2, 0, 0x5D}, std::nullopt},
                      DecodeCase{"CardPastTable", {23, 0, 0x5F, 0}, std::nullopt},
                      DecodeCase{"CardFar", {200, 0, 0x5F, 0}, std::nullopt},
                      DecodeCase{"ModeWordNoMode", {0, 0, 0, 0}, std::nullopt},
                      DecodeCase{"ModeWordTextMode", {0, 0, 0x03, 0}, std::nullopt},
                      DecodeCase{"ModeWordHighByte", {0, 0, 0x5F, 0x01}, std::nullopt}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Byte 10 of the question must be the single byte 0x82, and the sizes count one byte per
// character.
TEST(FirstRunTexts, LengthsAndCodePage) {
    EXPECT_EQ(GUS_NOT_FOUND_TEXT.size(), 50u);
    EXPECT_EQ(MUSIC_QUESTION_TEXT.size(), 20u);
    EXPECT_EQ(MUSIC_QUESTION_TEXT[10], '\x82');
}

// With a card found, the script only waits, so the run ends with code 3 while the question is
// still waiting. The cells where the card menu would go stay blank, and the view stays setup.
TEST(FirstRun, WithACardTheQuestionWaitsOverTheTitle) {
    StartupRun run(sound_options(true));
    EXPECT_EQ(run.play("wait 1\n"), 3);  // the script ends while the question waits
    const Vga& vga = run.machine().vga;
    EXPECT_EQ(vga.mode(), VideoMode::planar16);
    EXPECT_EQ(read_cells(vga, 8, 4, 44, 5), "Gravis Ultrasound-ot tal\xA0ltam a 220h porton!");
    EXPECT_EQ(read_cells(vga, 10, 4, 20, 2), "Akarsz zen\x82t? (I/N) ");
    EXPECT_EQ(read_cells(vga, 17, 4, 26, 5), std::string(26, ' ')) << "no card menu before the answer";
    EXPECT_EQ(run.reader().view, View::setup);
}

TEST(FirstRun, XThenNAnswersNoAndHPicksCirrus) {
    StartupRun run(sound_options(true));
    // The x keystroke does not count as an answer. N answers no, and h picks the card recorded as
    // 17.
    EXPECT_EQ(run.play(std::string("key x\nkey N\nkey h\n") + TO_MENU_AND_OUT), 0);
    EXPECT_EQ(run.file("ZO#63.CFG"), (Bytes{17, 0, 0x5F, 0x00}));
    ASSERT_EQ(run.states().size(), 1u);
    EXPECT_EQ(run.states()[0].view(), "menu");
    EXPECT_EQ(run.states()[0].at("music_enabled"), 0);
    EXPECT_EQ(run.states()[0].at("card_index"), 17);
    // With music off no module file is written, and nothing is reported.
    EXPECT_FALSE(run.file("ZO#63_1.MOD")) << "no modules with music off";
    EXPECT_TRUE(run.complaints.empty());
}

TEST(FirstRun, NoCardShowsTheNoticeAboveTheMenuAndRecordsMusicOff) {
    StartupRun run(sound_options(false));
    // Without a card the notice replaces the question, whose band is left as cells of 0xDB. The
    // card menu title shows at once.
    EXPECT_EQ(run.play("wait 1\n"), 3);  // ends in the card menu: no question was asked
    const Vga& vga = run.machine().vga;
    EXPECT_EQ(read_cells(vga, 8, 4, 50, 5), GUS_NOT_FOUND_TEXT);
    EXPECT_EQ(read_cells(vga, 10, 4, 20, 2), std::string(20, '\xDB'))
        << "the title's band of colour 2, no text";
    EXPECT_EQ(read_cells(vga, 17, 4, 26, 5), MENU_TITLE_TEXT);

    // A second fresh run picks card 2 with key 2, and its file records music as 0.
    StartupRun chosen(sound_options(false));
    EXPECT_EQ(chosen.play(std::string("key 2\n") + TO_MENU_AND_OUT), 0);
    EXPECT_EQ(chosen.file("ZO#63.CFG"), (Bytes{2, 0, 0x5D, 0x00}));
}

// Esc in the card menu ends with code 0, writes no configuration file, and leaves the VGA in text
// mode.
TEST(FirstRun, EscInTheCardMenuLeavesNoFileAndCodeZero) {
    StartupRun run(sound_options(true));
    EXPECT_EQ(run.play("key n\nkey Esc\n"), 0);
    EXPECT_FALSE(run.file("ZO#63.CFG"));
    EXPECT_EQ(run.machine().vga.mode(), VideoMode::text);
}

TEST(FirstRun, AnswerIExtractsTheModulesInTheSixteenColourMode) {
    StartupRun run(sound_options(true));
    EXPECT_EQ(run.play(std::string("key I\nkey 1\n") + TO_MENU_AND_OUT), 0);
    EXPECT_EQ(run.file("ZO#63.CFG"), (Bytes{1, 1, 0x02, 0x4F}));
    EXPECT_TRUE(run.file("ZO#63_1.MOD"));
    EXPECT_TRUE(run.file("ZO#63_2.MOD"));
    const std::string console = run.console();
    EXPECT_EQ(console.substr(0, 25), "\r\nDecompressing moduls!\r\n");
    EXPECT_EQ(console.substr(console.size() - 3), "Ok.");
    EXPECT_EQ(run.states()[0].at("music_enabled"), 1);
    EXPECT_EQ(run.states()[0].at("music_playing"), 1);
}

// With a stored file no dialogue runs: card 2 is taken from it, and the file is left exactly as it
// was.
TEST(LaterRun, AsksNothingAndTakesTheStoredAnswers) {
    StartupRun run;
    run.put_file("ZO#63.CFG", {2, 0, 0x5D, 0});
    EXPECT_EQ(run.play(TO_MENU_AND_OUT), 0);
    ASSERT_EQ(run.states().size(), 1u);
    EXPECT_EQ(run.states()[0].view(), "menu");
    EXPECT_EQ(run.states()[0].at("card_index"), 2);
    // mode_640x400 stays 0, because the file holds only the one mode word.
    EXPECT_EQ(run.reader().display.mode_640x400, 0) << "only the 640x480 word is stored";
    EXPECT_EQ(run.file("ZO#63.CFG"), (Bytes{2, 0, 0x5D, 0}));
    EXPECT_TRUE(run.complaints.empty());
}

// The stored music flag decides even though no card is detected, and the missing modules are
// extracted at this start.
TEST(LaterRun, MusicOnExtractsMissingModulesOnEveryStart) {
    StartupRun run(sound_options(false));
    run.put_file("ZO#63.CFG", {1, 1, 0x02, 0x4F});
    EXPECT_EQ(run.play(TO_MENU_AND_OUT), 0);
    EXPECT_TRUE(run.file("ZO#63_1.MOD"));
    EXPECT_EQ(run.states()[0].at("music_enabled"), 1);
}

struct DamagedCase {
    const char* name;
    Bytes file;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// No card is detected, so after the complaint the dialogue goes straight to the card menu. Key 3
// picks card 3, and the file is rewritten with that choice.
TEST_P(DamagedFile, IsReportedAndTheDialogueRunsAgain) {
    StartupRun run(sound_options(false));
    run.put_file("ZO#63.CFG", GetParam().file);
    EXPECT_EQ(run.play(std::string("key 3\n") + TO_MENU_AND_OUT), 0);
    ASSERT_EQ(run.complaints.size(), 1u);
    EXPECT_NE(run.complaints[0].find("ZO#63.CFG is damaged"), std::string::npos) << run.complaints[0];
    EXPECT_EQ(run.file("ZO#63.CFG"), (Bytes{3, 0, 0x2E, 0x00}));
    EXPECT_EQ(run.states()[0].at("card_index"), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile,
                         ::testing::Values(DamagedCase{"TwoBytes", {2, 0}}, DamagedCase{"Empty", {}},
                                           DamagedCase{"CardAbove22", {23, 0, 0x5F, 0}},
                                           DamagedCase{"ModeWordOfNoMode", {0, 0, 0x34, 0x12}}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(FirstRun, AFileThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    StartupOptions options = sound_options(false);
    // A write budget of 0 makes the configuration write fail. The run still reaches the menu with
    // card 4, and only one complaint is recorded.
    options.write_budget = 0;
    StartupRun run(options);
    EXPECT_EQ(run.play(std::string("key 4\n") + TO_MENU_AND_OUT), 0);
    ASSERT_EQ(run.complaints.size(), 1u);
    EXPECT_NE(run.complaints[0].find("cannot write ZO#63.CFG"), std::string::npos);
    EXPECT_FALSE(run.file("ZO#63.CFG"));
    EXPECT_EQ(run.states()[0].at("card_index"), 4);
    EXPECT_EQ(run.states()[0].view(), "menu");
}

TEST(FirstRun, TheScreenWithTheCardMenuAsAGoldenFrame) {
    StartupRun run(sound_options(true));
    // After n the card menu is on screen. The shot taken there is compared with the golden frame
    // "startup/first_run".
    EXPECT_EQ(run.play("key n\nshot first_run\n"), 3);
    ASSERT_EQ(run.shots.count("first_run"), 1u);
    EXPECT_TRUE(matches_golden("startup/first_run", run.shots["first_run"]));
}

}  // namespace
}  // namespace zo63::testing
