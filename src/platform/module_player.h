#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

// A module player over libopenmpt: one module at a time, rendered on demand
// as 16-bit interleaved stereo. Every operation takes the player's lock, so
// an audio thread may render while the main thread loads, starts or stops;
// the slow part of a load (parsing the file) happens outside the lock.

namespace openmpt {
class module;
}

namespace zo63 {

class ModulePlayer {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr size_t FRAMES_PER_RETRACE = SAMPLE_RATE / 60;  // 800

    ModulePlayer();
    ~ModulePlayer();
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;

    // Takes the module in `bytes`; false (and nothing loaded) when they are
    // not a module libopenmpt can play. Replaces any module held before.
    bool load(std::span<const uint8_t> bytes);
    // Drops the module and stops.
    void unload();
    // Plays from the first song position, repeating the module for ever;
    // without a module the output stays silent.
    void start();
    void stop();

    bool playing() const;
    bool loaded() const;
    // Dithering of the 16-bit output; off by default so output is bit-exact.
    void set_dither(bool on);
    // The listener's mix: volume in percent of the module's own level (0
    // silences, up to 200) and stereo separation in percent (0 mono, 100 the
    // module's hard left and right, up to 200). Kept for later modules too.
    void set_mix(int volume_percent, int separation_percent);

    // Fills `frames` stereo frames (2 x frames samples) at SAMPLE_RATE:
    // the module's sound while playing, silence otherwise.
    void render(int16_t* interleaved, size_t frames);

private:
    void configure(openmpt::module& module) const;

    mutable std::mutex lock_;
    std::unique_ptr<openmpt::module> module_;
    bool playing_ = false;
    bool dither_ = false;
    int volume_percent_ = 100;
    int separation_percent_ = 100;
};

}  // namespace zo63
