// The module player over libopenmpt and the machine's four player operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "content/archive_fixture.h"
#include "music/mod_fixture.h"
#include "platform/machine.h"
#include "platform/module_player.h"
#include "platform/virtual_frontend.h"

namespace zo63::testing {
namespace {

// SECOND is one second counted in frames at the player's sample rate.
constexpr size_t SECOND = ModulePlayer::SAMPLE_RATE;

// Silence is checked before loading, after loading without start, and after stop, so only load
// followed by start makes sound.
TEST(ModulePlayer, SilentUntilStartedThenTheModuleSounds) {
    ModulePlayer player;
    EXPECT_LT(rms(render(player, 4800)), SILENCE_RMS);
    ASSERT_TRUE(player.load(square_wave_mod(TUNE_0_PERIOD)));
    EXPECT_LT(rms(render(player, 4800)), SILENCE_RMS) << "loaded but not started";
    player.start();
    EXPECT_GT(rms(render(player, 4800)), SOUND_RMS);
    player.stop();
    EXPECT_LT(rms(render(player, 4800)), SILENCE_RMS);
}

// After 20000 frames, a stop and a new start must match a fresh reference render. This shows that
// start rewinds to the module's beginning and does not resume.
TEST(ModulePlayer, OutputIsBitExactAndStartPlaysFromTheBeginning) {
    const auto module = square_wave_mod(TUNE_0_PERIOD);
    const auto reference = reference_render(module, 9600);
    ModulePlayer player;
    player.load(module);
    player.start();
    render(player, 20000);
    player.stop();
    player.start();
    EXPECT_EQ(render(player, 9600), reference);
    // The two test tunes differ.
    EXPECT_NE(reference_render(square_wave_mod(TUNE_1_PERIOD), 9600), reference);
}

// Ten seconds runs past the 7.68 s pattern, so sound heard after that shows the module repeats.
TEST(ModulePlayer, RepeatsTheModulePastItsEnd) {
    ModulePlayer player;
    player.load(square_wave_mod(TUNE_0_PERIOD));
    player.start();
    render(player, 10 * SECOND);  // the pattern lasts 7.68 s
    EXPECT_GT(rms(render(player, SECOND / 10)), SOUND_RMS);
}

// Left and right halves of interleaved stereo.
std::pair<std::vector<int16_t>, std::vector<int16_t>> channels(const std::vector<int16_t>& stereo) {
    // Even indices go left and odd ones go right; a lone trailing sample is ignored.
    std::vector<int16_t> left, right;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        left.push_back(stereo[i]);
        right.push_back(stereo[i + 1]);
    }
    return {left, right};
}

// The card interpolates linearly between a sample's points: a square wave
// comes out as flat tops joined by straight slopes, with no ringing beyond
// its level (a band-limited resampler overshoots) and no steps (a resampler
// without interpolation jumps from one level to the other).
TEST(ModulePlayer, InterpolatesLinearlyAsTheCardDoes) {
    ModulePlayer player;
    player.load(square_wave_mod(TUNE_0_PERIOD));
    player.start();
    render(player, SECOND / 10);  // past the note's volume ramp
    const std::vector<int16_t> left = channels(render(player, SECOND / 10)).first;
    // The extremes are taken as the square wave's two levels. More than two thirds of points
    // sitting exactly on them means the wave has flat tops.
    const auto [low, high] = std::minmax_element(left.begin(), left.end());
    const size_t tops =
        std::count(left.begin(), left.end(), *high) + std::count(left.begin(), left.end(), *low);
    EXPECT_GT(*high, 1000);
    EXPECT_GT(tops, left.size() * 2 / 3) << "the flat tops are the wave's own level";
    auto on_top = [&](size_t i) { return left[i] == *high || left[i] == *low; };
    size_t slopes = 0, bent = 0;
    for (size_t i = 1; i + 1 < left.size(); ++i) {
        // Only points whose neighbours are all off the levels count as slope points, so the
        // straightness check never spans a corner. A tolerance of 4 in 2·x minus both neighbours
        // allows for rounding.
        if (on_top(i - 1) || on_top(i) || on_top(i + 1)) continue;
        ++slopes;
        // Inside a slope each point lies halfway between its neighbours.
        if (std::abs(2 * left[i] - left[i - 1] - left[i + 1]) > 4) ++bent;
    }
    EXPECT_GT(slopes, 0u) << "the level changes along a slope, not in one step";
    EXPECT_EQ(bent, 0u) << "points off a straight slope";
}

// set_mix takes the volume first and the stereo separation second, with 100 as full. Each level
// uses a fresh player. Half volume should give about half the RMS (0.5 ± 0.05), and 0 should give
// silence.
TEST(ModulePlayer, VolumeScalesAndZeroSilences) {
    const auto module = square_wave_mod(TUNE_0_PERIOD);
    auto level = [&](int volume) {
        ModulePlayer player;
        player.set_mix(volume, 100);
        player.load(module);
        player.start();
        return rms(render(player, 9600));
    };
    const double full = level(100), half = level(50);
    EXPECT_GT(full, SOUND_RMS);
    EXPECT_NEAR(half / full, 0.5, 0.05);
    EXPECT_LT(level(0), SILENCE_RMS);
}

// The second start rewinds the module, so the mono render covers the same stretch as the stereo
// one before it.
TEST(ModulePlayer, NoStereoSeparationGivesTheSameSoundOnBothSides) {
    ModulePlayer player;
    player.load(square_wave_mod(TUNE_0_PERIOD));
    player.start();
    auto [left, right] = channels(render(player, 4800));
    EXPECT_NE(left, right);  // the module's channels are hard left and right
    player.set_mix(100, 0);  // also while a module plays
    player.start();
    auto [mono_left, mono_right] = channels(render(player, 4800));
    EXPECT_GT(rms(mono_left), SOUND_RMS);
    EXPECT_EQ(mono_left, mono_right);
}

// A failed load also drops the module loaded before it, so start then plays silence. The cases are
// empty input, three bytes and 600 FFh bytes.
TEST(ModulePlayer, BytesThatAreNoModuleLoadNothing) {
    ModulePlayer player;
    ASSERT_TRUE(player.load(square_wave_mod(TUNE_0_PERIOD)));
    const std::vector<std::vector<uint8_t>> bad = {{}, {1, 2, 3}, std::vector<uint8_t>(600, 0xFF)};
    for (const auto& bytes : bad) {
        EXPECT_FALSE(player.load(bytes)) << bytes.size();
        EXPECT_FALSE(player.loaded());
        player.start();
        EXPECT_LT(rms(render(player, 4800)), SILENCE_RMS);
    }
}

// A machine in a temporary folder holding two module files.
struct PlayerBench {
    TempDir dir;
    VirtualFrontend frontend;
    std::unique_ptr<Machine> machine;

    // TUNE0.MOD is written before the Machine is built on this folder, so player_load can find it
    // by name.
    explicit PlayerBench(bool card = true) {
        write_bytes(dir / "TUNE0.MOD", square_wave_mod(TUNE_0_PERIOD));
        MachineOptions o;
        o.current_directory = dir.path();
        o.sound_card = card;
        machine = std::make_unique<Machine>(frontend, o);
    }
    SoundCard& sound() { return machine->sound; }
    // output renders frames directly from the card's player object.
    std::vector<int16_t> output(size_t frames) { return render(sound().player(), frames); }
};

// The load asks for 'tune0.mod' while the file is TUNE0.MOD, and the output must equal a direct
// reference render of the module.
TEST(SoundCard, PlaysAModuleFileFromTheCurrentDirectory) {
    PlayerBench bench;
    bench.sound().player_init();
    bench.sound().player_load(bench.machine->files, "tune0.mod");  // DOS names know no case
    bench.sound().player_start();
    EXPECT_TRUE(bench.sound().playing());
    EXPECT_EQ(bench.output(9600), reference_render(square_wave_mod(TUNE_0_PERIOD), 9600));
}

// A missing file still lets start mark the card as playing, but what plays is silence.
TEST(SoundCard, AMissingFileLoadsNothingAndStartPlaysSilence) {
    PlayerBench bench;
    bench.sound().player_init();
    bench.sound().player_load(bench.machine->files, "NONE.MOD");
    bench.sound().player_start();
    EXPECT_TRUE(bench.sound().playing());
    EXPECT_LT(rms(bench.output(4800)), SILENCE_RMS);
}

// player_stop before player_init, and twice in a row, changes nothing. 120 retraces later the
// clock has moved, unlike the frozen clock of the last test.
TEST(SoundCard, StopIsHarmlessWhenNothingPlays) {
    PlayerBench bench;
    bench.sound().player_stop();
    bench.sound().player_init();
    bench.sound().player_stop();
    bench.sound().player_stop();
    EXPECT_FALSE(bench.sound().playing());
    const DosTime before = bench.machine->get_time();
    for (int i = 0; i < 120; ++i) bench.machine->wait_retrace();
    EXPECT_NE(bench.machine->get_time().seconds, before.seconds) << "the clock runs";
}

// Without a card, start leaves playing false and the output silent.
TEST(SoundCard, WithoutACardThePlayerStaysSilentAndTheClockRuns) {
    PlayerBench bench(false);
    bench.sound().player_init();
    bench.sound().player_load(bench.machine->files, "TUNE0.MOD");
    bench.sound().player_start();
    EXPECT_FALSE(bench.sound().playing());
    EXPECT_LT(rms(bench.output(4800)), SILENCE_RMS);
}

// The player looks for the card only up to base 260h. A card installed at 270h is not found, so
// nothing plays.
TEST(SoundCard, PlayerSearchesOnlyUpTo260h) {
    for (uint16_t base : {uint16_t(0x210), uint16_t(0x260), uint16_t(0x270)}) {
        PlayerBench bench;
        bench.sound().install(std::make_unique<UltraSoundPorts>(base));
        bench.sound().player_init();
        bench.sound().player_load(bench.machine->files, "TUNE0.MOD");
        bench.sound().player_start();
        EXPECT_EQ(bench.sound().playing(), base != 0x270) << std::hex << base;
    }
}

// 90 retraces run the clock first. 600 retraces at 60 a second then pass with the time frozen.
// After stop, 60 more retraces add one second, allowed to be off by one hundredth either way.
TEST(SoundCard, TheClockStandsStillWhileAModulePlays) {
    PlayerBench bench;
    Machine& m = *bench.machine;
    for (int i = 0; i < 90; ++i) m.wait_retrace();
    bench.sound().player_init();
    bench.sound().player_load(m.files, "TUNE0.MOD");
    bench.sound().player_start();
    const DosTime frozen = m.get_time();
    for (int i = 0; i < 600; ++i) m.wait_retrace();  // ten seconds
    const DosTime later = m.get_time();
    EXPECT_EQ(later.seconds, frozen.seconds);
    EXPECT_EQ(later.hundredths, frozen.hundredths);
    bench.sound().player_stop();
    for (int i = 0; i < 60; ++i) m.wait_retrace();
    // Runs again from where it stood: one second later, not eleven.
    const DosTime resumed = m.get_time();
    // gone is the time in hundredths between the frozen reading and the resumed one.
    const int gone = (resumed.seconds - frozen.seconds) * 100 + resumed.hundredths - frozen.hundredths;
    EXPECT_GE(gone, 99);
    EXPECT_LE(gone, 101);
}

}  // namespace
}  // namespace zo63::testing
