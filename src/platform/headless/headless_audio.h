#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zo63 {

class SoundCard;

// The headless run's sound: each tick of virtual time (1/60 s) renders 800
// stereo frames at 48 kHz from the module player. Without an output file
// they are dropped; with one they go to a WAV file (16-bit stereo PCM) that
// appears whole at the end of the run or not at all: the samples collect in
// a temporary file beside it, renamed over the name only when all was written.
class HeadlessAudio {
public:
    HeadlessAudio() = default;
    ~HeadlessAudio();
    HeadlessAudio(const HeadlessAudio&) = delete;
    HeadlessAudio& operator=(const HeadlessAudio&) = delete;

    // Starts collecting into `path`; false (with the reason) when the
    // temporary file cannot be made.
    bool open_wav(const std::filesystem::path& path, std::string* error);
    void on_tick(SoundCard& sound);
    // Completes the WAV file; false (with the reason, and no file) on failure.
    // Without an output file it succeeds and does nothing.
    bool finish(std::string* error);

private:
    void discard();

    std::filesystem::path path_, temp_path_;
    std::ofstream out_;
    std::vector<int16_t> buffer_;
    std::vector<uint8_t> bytes_;
    uint64_t frames_ = 0;
    bool writing_ = false;
};

// The 44-byte header of a 16-bit stereo PCM WAV file of `frames` frames.
std::vector<uint8_t> wav_header(uint64_t frames, uint32_t sample_rate);

}  // namespace zo63
