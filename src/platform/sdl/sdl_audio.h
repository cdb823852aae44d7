#pragma once

#include <memory>
#include <string>

namespace zo63 {

class ModulePlayer;

// The SDL audio device the module player plays through: 48 kHz, 16-bit
// stereo. The callback renders from the player on SDL's audio thread; the
// player's own lock keeps the main thread's load, start and stop safe.
// Destroy it before the player it was attached to.
class SdlAudio {
public:
    // Empty (with the reason) when no audio output can be opened.
    static std::unique_ptr<SdlAudio> open(std::string* error);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Plays from `player` from now on (silence until then).
    void attach(ModulePlayer& player);
    // Keeps the output open only while the player plays: a silent reader
    // has no audio thread. Called from the main thread once a frame.
    void follow_player();
    bool output_open() const;

    struct Impl;

private:
    explicit SdlAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zo63
