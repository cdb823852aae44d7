// The reader's four music operations: their flag rules and what the player
// then plays.
#include <gtest/gtest.h>

#include <string>

#include "music/music_bench.h"

namespace zo63::testing {
namespace {

// S start_music(tune 0), X stop_music, 1/2/3 the keys F1/F2/F3, r one
// second of playing.
void run_ops(MusicBench& bench, const std::string& ops) {
    Reader& reader = *bench.reader;
    for (char op : ops) {
        switch (op) {
            case 'S':
                // S always starts tune 0's module; whether it sounds depends on the music_enabled
                // flag the test set.
                start_music(reader.music, reader.machine, MODULE_NAMES[0]);
                break;
            case 'X':
                stop_music(reader.music, reader.machine);
                break;
            case '1':
                switch_tune(reader.music, reader.machine, 0);
                break;
            case '2':
                switch_tune(reader.music, reader.machine, 1);
                break;
            case '3':
                silence_music(reader.music, reader.machine);
                break;
            case 'r':
                // SAMPLE_RATE frames is one second; moving the player on lets a later tune_heard
                // match prove the tune was restarted.
                render(bench.sound().player(), ModulePlayer::SAMPLE_RATE);
                break;
            default:
                // An unknown op letter fails the test at once.
                FAIL() << op;
        }
    }
}

struct FlagCase {
    const char* name;
    uint8_t music_enabled;
    const char* ops;
    uint8_t music_playing;
    uint8_t selected_tune;
    // Checked after the ops, against a fresh render of each tune.
    int tune_heard;  // from its start: 0, 1, or -1 silence
};

class MusicFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(MusicFlags, FlagsAndTheTuneHeard) {
    const FlagCase& c = GetParam();
    MusicBench bench;
    bench.music().music_enabled = c.music_enabled;
    run_ops(bench, c.ops);
    EXPECT_EQ(bench.music().music_playing, c.music_playing);
    EXPECT_EQ(bench.music().selected_tune, c.selected_tune);
    // The card must be playing exactly when music_playing is 1.
    EXPECT_EQ(bench.sound().playing(), c.music_playing == 1);
    // tune_heard compares the next 4800 frames with fresh renders, so a tune left running after r
    // would give -1.
    EXPECT_EQ(bench.tune_heard(), c.tune_heard);
}

// Example: "Sr1" starts, plays one second and presses F1, leaving flag 1, tune 0 and tune 0 heard
// from its start, so F1 restarts the current tune. "2" with music off leaves selected_tune at 0.
INSTANTIATE_TEST_SUITE_P(Rules, MusicFlags,
                         ::testing::Values(FlagCase{"StartPlaysTuneZero", 1, "S", 1, 0, 0},
                                           FlagCase{"F1WhileTuneZeroPlaysRestartsIt", 1, "Sr1", 1, 0, 0},
                                           FlagCase{"F2SwitchesToTuneOne", 1, "Sr2", 1, 1, 1},
                                           FlagCase{"F2WhileSilentStartsTuneOne", 1, "S32", 1, 1, 1},
                                           FlagCase{"F1AfterF2GoesBack", 1, "S2r1", 1, 0, 0},
                                           FlagCase{"F3Silences", 1, "S3", 0, 0, -1},
                                           FlagCase{"F3TwiceIsHarmless", 1, "S33", 0, 0, -1},
                                           FlagCase{"F3ThenShutdownStopsAgainHarmlessly", 1, "S3X", 0, 0, -1},
                                           FlagCase{"StopStops", 1, "SX", 0, 0, -1},
                                           FlagCase{"StopThenStartPlaysFromTheBeginning", 1, "SrXS", 1, 0, 0},
                                           FlagCase{"MusicOffStartDoesNothing", 0, "S", 0, 0, -1},
                                           FlagCase{"MusicOffF1F2DoNothing", 0, "S12", 0, 0, -1},
                                           FlagCase{"MusicOffF2KeepsTheTune", 0, "2", 0, 0, -1}),
                         [](const ::testing::TestParamInfo<FlagCase>& case_info) {
                             return std::string(case_info.param.name);
                         });

// Silencing happens even after music_enabled is cleared.
TEST(Music, SilenceIgnoresMusicEnabled) {
    MusicBench bench;
    bench.music().music_enabled = 1;
    start_music(bench.reader->music, bench.reader->machine, MODULE_NAMES[1]);
    bench.music().music_enabled = 0;
    silence_music(bench.reader->music, bench.reader->machine);
    EXPECT_EQ(bench.music().music_playing, 0);
    EXPECT_FALSE(bench.sound().playing());
}

// Without module files the flag is set and the card plays, but 9600 frames stay below SILENCE_RMS.
TEST(Music, MissingModuleFileStillStartsThePlayerInSilence) {
    MusicBench bench(true, false);
    bench.music().music_enabled = 1;
    start_music(bench.reader->music, bench.reader->machine, MODULE_NAMES[0]);
    EXPECT_EQ(bench.music().music_playing, 1);
    EXPECT_TRUE(bench.sound().playing());
    EXPECT_LT(rms(render(bench.sound().player(), 9600)), SILENCE_RMS);
}

// Without a card the flags change as usual, but tune_heard finds neither tune.
TEST(Music, WithoutACardTheFlagsFollowTheRulesAndNothingSounds) {
    MusicBench bench(false);
    bench.music().music_enabled = 1;
    run_ops(bench, "S2");
    EXPECT_EQ(bench.music().music_playing, 1);
    EXPECT_EQ(bench.music().selected_tune, 1);
    EXPECT_EQ(bench.tune_heard(), -1);
}

// The simulated card, counting how often the player resets it.
class CountingCard : public UltraSoundPorts {
public:
    CountingCard() : UltraSoundPorts(SIMULATED_CARD_BASE) {}
    void out(uint16_t port, uint8_t value) override {
        // Counts each write of RESET to the register at base + 0x103, then passes the write on
        // unchanged.
        if (port == base() + 0x103 && value == RESET) ++reset_selects;
        UltraSoundPorts::out(port, value);
    }
    int reset_selects = 0;
};

TEST(Music, F2WhileSilentDoesNotInitialiseTheCardAgainButWhilePlayingItDoes) {
    MusicBench bench;
    auto device = std::make_unique<CountingCard>();
    CountingCard* card = device.get();
    bench.sound().install(std::move(device));
    bench.music().music_enabled = 1;
    // Start then silence; starting must reset the card at least once.
    run_ops(bench, "S3");
    const int after_start = card->reset_selects;
    EXPECT_GT(after_start, 0);
    // F2 while silent selects tune 1 with no further reset.
    run_ops(bench, "2");
    EXPECT_EQ(card->reset_selects, after_start);
    // F1 while tune 1 plays resets the card again and tune 0 is heard from its start.
    run_ops(bench, "1");
    EXPECT_GT(card->reset_selects, after_start);
    EXPECT_EQ(bench.tune_heard(), 0);
}

// While music plays, 300 retraces pass with the DOS time unchanged; once silenced, it moves on.
TEST(Music, DosClockStandsStillWhileMusicPlays) {
    MusicBench bench;
    Machine& m = *bench.machine;
    bench.music().music_enabled = 1;
    start_music(bench.reader->music, bench.reader->machine, MODULE_NAMES[0]);
    const DosTime at_start = m.get_time();
    for (int i = 0; i < 300; ++i) m.wait_retrace();
    EXPECT_EQ(m.get_time().seconds, at_start.seconds);
    EXPECT_EQ(m.get_time().hundredths, at_start.hundredths);
    silence_music(bench.reader->music, bench.reader->machine);
    for (int i = 0; i < 300; ++i) m.wait_retrace();
    EXPECT_NE(m.get_time().seconds, at_start.seconds);
}

}  // namespace
}  // namespace zo63::testing
