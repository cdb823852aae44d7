// The headless run's sound: rendered at every tick of virtual time, written
// to a WAV file that appears whole at the end or not at all.
#include <gtest/gtest.h>

#include <sstream>

#include "content/archive_fixture.h"
#include "music/mod_fixture.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/run_headless.h"
#include "shell/options.h"

namespace zo63::testing {
namespace {

struct WavFile {
    std::vector<uint8_t> header;
    std::vector<int16_t> samples;
};

// Takes the first 44 bytes as the header and reads the rest as little-endian 16-bit samples; an
// odd trailing byte is dropped.
WavFile parse_wav(const std::vector<uint8_t>& bytes) {
    WavFile wav;
    wav.header.assign(bytes.begin(), bytes.begin() + std::min<size_t>(44, bytes.size()));
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        wav.samples.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return wav;
}

// Runs a program that starts the module file (when `tune` is given) and
// then waits for retraces until the script of `wait_ticks` is used up.
int run_with_music(TempDir& dir, const std::filesystem::path& wav, bool start, int wait_ticks) {
    // The module must be in the machine's current directory before the run starts, because the
    // program loads it by name from there.
    write_bytes(dir / "TUNE0.MOD", square_wave_mod(TUNE_0_PERIOD));
    HeadlessOptions options;
    // The program loops forever, so the run ends only when this one-line script is used up. The
    // tests expect exit code 3 then. The state report is collected into a string and ignored.
    options.script_text = "wait " + std::to_string(wait_ticks) + "\n";
    options.machine.current_directory = dir.path();
    options.wav_path = wav;
    std::ostringstream state;
    options.state_out = &state;
    return run_headless(options, [start](Machine& m) {
        if (start) {
            m.sound.player_init();
            m.sound.player_load(m.files, "TUNE0.MOD");
            m.sound.player_start();
        }
        for (;;) {
            m.wait_retrace();
            m.key_waiting();
        }
    });
}

// A tick is 800 stereo frames at 48000 Hz, which is 60 ticks a second. The sample count must
// therefore be a multiple of 1600 and at least 30 × 1600, and the header must match one built for
// samples/2 frames.
TEST(HeadlessSound, WavHoldsEightHundredFramesPerTickOfTheModule) {
    TempDir dir;
    const auto wav_path = dir / "out.wav";
    EXPECT_EQ(run_with_music(dir, wav_path, true, 30), 3);
    const auto bytes = read_file(wav_path);
    ASSERT_TRUE(bytes);
    const WavFile wav = parse_wav(*bytes);
    EXPECT_EQ(wav.header, wav_header(wav.samples.size() / 2, 48000));
    ASSERT_EQ(wav.samples.size() % (2 * 800), 0u);
    EXPECT_GE(wav.samples.size(), 30u * 800 * 2);
    EXPECT_GT(rms(wav.samples), SOUND_RMS);
    // Bit-exact: the module from its start (no dithering).
    const auto reference = reference_render(square_wave_mod(TUNE_0_PERIOD), wav.samples.size() / 2);
    EXPECT_EQ(wav.samples, reference);
    // No out.wav.part file may be left behind after a run that succeeds.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav.part"));
}

// With no player started the card mixes silence, yet the WAV still gets 800 frames for each tick.
TEST(HeadlessSound, WavOfARunWithoutMusicIsSilence) {
    TempDir dir;
    EXPECT_EQ(run_with_music(dir, dir / "quiet.wav", false, 20), 3);
    const auto bytes = read_file(dir / "quiet.wav");
    ASSERT_TRUE(bytes);
    const WavFile wav = parse_wav(*bytes);
    EXPECT_GE(wav.samples.size(), 20u * 800 * 2);
    EXPECT_LT(rms(wav.samples), SILENCE_RMS);
}

// The missing folder makes the WAV impossible to write. The run still returns 3, stderr names the
// file, and no file appears.
TEST(HeadlessSound, AWavThatCannotBeWrittenLeavesNoFileAndTheRunGoesOn) {
    TempDir dir;
    const auto wav_path = dir / "missing" / "out.wav";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_with_music(dir, wav_path, true, 5), 3);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("out.wav"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(wav_path));
}

// For 1000 frames of 16-bit stereo at 48000 Hz: data size 1000 × 4 = 4000, RIFF size 36 + 4000,
// byte rate 48000 × 4 = 192000, block align 4, format 1 and 2 channels.
TEST(HeadlessSound, WavHeaderDescribesSixteenBitStereo) {
    const auto h = wav_header(1000, 48000);
    ASSERT_EQ(h.size(), 44u);
    // u32 and u16 read little-endian fields at a byte offset in the header.
    auto u32 = [&](size_t at) {
        return uint32_t(h[at]) | h[at + 1] << 8 | h[at + 2] << 16 | uint32_t(h[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return uint32_t(h[at]) | h[at + 1] << 8; };
    EXPECT_EQ(std::string(h.begin(), h.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 36u + 4000);
    EXPECT_EQ(std::string(h.begin() + 8, h.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u);
    EXPECT_EQ(u16(22), 2u);
    EXPECT_EQ(u32(24), 48000u);
    EXPECT_EQ(u32(28), 192000u);
    EXPECT_EQ(u16(32), 4u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(std::string(h.begin() + 36, h.begin() + 40), "data");
    EXPECT_EQ(u32(40), 4000u);
}

}  // namespace
}  // namespace zo63::testing

namespace zo63 {
namespace {

// --wav takes the next word as its file, and --no-sound sets a flag. Neither leaves anything in
// dos_arguments.
TEST(HeadlessSound, WavOptionNamesTheFileAndNoSoundRemovesTheCard) {
    const char* argv[] = {"zo63", "--headless", "--wav", "run.wav", "--no-sound"};
    const OptionsParse parse = parse_options(5, argv, "test");
    ASSERT_FALSE(parse.exit_code) << parse.error_text;
    EXPECT_EQ(parse.options.wav, "run.wav");
    EXPECT_TRUE(parse.options.no_sound);
    EXPECT_TRUE(parse.options.dos_arguments.empty());
}

}  // namespace
}  // namespace zo63
