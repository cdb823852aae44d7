// The SDL audio output: the callback renders from the module player. SDL's
// "disk" driver stands in for a sound device and writes what it is given to
// a file, so the test needs no audio hardware.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "content/archive_fixture.h"
#include "music/mod_fixture.h"
#include "platform/sdl/sdl_audio.h"

namespace zo63::testing {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<int16_t> samples_of(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);  // the host's order, as SDL wrote it
    return samples;
}

// Opens the device, plays `module` until the driver has written at least
// `bytes`, and returns what it wrote.
std::optional<std::vector<uint8_t>> play_to_disk(const TempDir& dir, const std::vector<uint8_t>& module,
                                                 size_t bytes) {
    const auto out = dir / "audio.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    std::string error;
    ModulePlayer player;
    {
        auto audio = SdlAudio::open(&error);
        if (!audio) return std::nullopt;
        player.load(module);
        player.start();
        audio->attach(player);
        audio->follow_player();  // opens the output: the module plays
        player.set_dither(false);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < give_up) {
            std::error_code ec;
            if (std::filesystem::file_size(out, ec) >= bytes) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }  // closed before the player goes
    return read_file(out);
}

TEST(SdlAudio, TheCallbackPlaysTheModule) {
    TempDir dir;
    const auto module = square_wave_mod(TUNE_0_PERIOD);
    const auto written = play_to_disk(dir, module, 48000);
    if (!written) GTEST_SKIP() << "SDL has no disk audio driver here";
    ASSERT_GE(written->size(), 48000u);
    EXPECT_GT(rms(samples_of(*written)), SOUND_RMS);
}

// The output is open only while a module plays: a silent reader keeps no
// device and no audio thread, and a stopped tune stops at once.
TEST(SdlAudio, TheOutputIsOpenOnlyWhileAModulePlays) {
    TempDir dir;
    const auto out = dir / "audio.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    std::string error;
    ModulePlayer player;
    auto audio = SdlAudio::open(&error);
    if (!audio) GTEST_SKIP() << "SDL has no disk audio driver here: " << error;
    audio->attach(player);
    player.load(square_wave_mod(TUNE_0_PERIOD));
    audio->follow_player();
    EXPECT_FALSE(audio->output_open()) << "loaded, not playing";
    player.start();
    audio->follow_player();
    EXPECT_TRUE(audio->output_open());
    audio->follow_player();
    EXPECT_TRUE(audio->output_open()) << "stays open while it plays";
    player.stop();
    audio->follow_player();
    EXPECT_FALSE(audio->output_open());
    std::error_code ec;
    const auto written = std::filesystem::file_size(out, ec);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(std::filesystem::file_size(out, ec), written) << "nothing more is written once stopped";
}

}  // namespace
}  // namespace zo63::testing
