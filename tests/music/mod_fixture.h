#pragma once

// Tiny four-channel M.K. modules made in memory for the sound tests, and the
// measures the tests take of rendered audio.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/module_player.h"

namespace zo63::testing {

// One pattern: row 0 of channel 0 plays sample 1 (a looped square wave) at
// `period`; the rest is empty. At speed 6 the pattern lasts 7.68 seconds,
// after which the module repeats.
inline std::vector<uint8_t> square_wave_mod(uint16_t period) {
    constexpr size_t HEADER = 1084, PATTERN = 1024, SAMPLE_WORDS = 32;
    std::vector<uint8_t> mod(HEADER + PATTERN, 0);
    const std::string title = "square " + std::to_string(period);
    std::copy(title.begin(), title.end(), mod.begin());
    uint8_t* sample = &mod[20];  // sample 1's 30-byte record
    sample[22] = 0;
    sample[23] = SAMPLE_WORDS;  // length in words, big-endian
    sample[25] = 64;            // volume
    sample[29] = SAMPLE_WORDS;  // repeat length: the whole sample loops
    mod[950] = 1;               // song length
    mod[951] = 127;
    mod[1080] = 'M', mod[1081] = '.', mod[1082] = 'K', mod[1083] = '.';
    uint8_t* cell = &mod[HEADER];
    cell[0] = static_cast<uint8_t>(period >> 8 & 0x0F);
    cell[1] = static_cast<uint8_t>(period);
    cell[2] = 0x10;  // sample 1, no effect
    for (size_t i = 0; i < SAMPLE_WORDS * 2; ++i) mod.push_back(i < SAMPLE_WORDS ? 0x60 : 0xA0);
    return mod;
}

inline constexpr uint16_t TUNE_0_PERIOD = 428, TUNE_1_PERIOD = 214;

inline void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Root mean square of the samples, full scale 32768.
inline double rms(const std::vector<int16_t>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples) sum += double(s) * s;
    return std::sqrt(sum / double(samples.size()));
}

inline constexpr double SILENCE_RMS = 1.0;  // below: silence
inline constexpr double SOUND_RMS = 500.0;  // above: the square wave sounds

inline std::vector<int16_t> render(ModulePlayer& player, size_t frames) {
    std::vector<int16_t> samples(frames * 2);
    player.render(samples.data(), frames);
    return samples;
}

// What a fresh player makes of `module` from its start.
inline std::vector<int16_t> reference_render(const std::vector<uint8_t>& module, size_t frames) {
    ModulePlayer player;
    player.load(module);
    player.start();
    return render(player, frames);
}

}  // namespace zo63::testing
