#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <iostream>

#include "platform/module_player.h"

namespace zo63 {

namespace {

constexpr Uint16 BUFFER_FRAMES = 1024;  // about 21 ms at 48 kHz
constexpr size_t BYTES_PER_FRAME = 2 * sizeof(int16_t);

}  // namespace

struct SdlAudio::Impl {
    SDL_AudioDeviceID device = 0;
    bool subsystem = false;
    std::atomic<ModulePlayer*> player{nullptr};
    bool gave_up = false;  // the output would not open for this tune

    ~Impl() {
        close();
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static void SDLCALL callback(void* self, Uint8* stream, int len) {
        auto* impl = static_cast<Impl*>(self);
        ModulePlayer* player = impl->player.load();
        const size_t bytes = static_cast<size_t>(len);
        if (!player) {
            std::memset(stream, 0, bytes);
            return;
        }
        player->render(reinterpret_cast<int16_t*>(stream), bytes / BYTES_PER_FRAME);
    }

    // Opens the default output and starts it; false with the reason when it cannot.
    bool open(std::string* error) {
        SDL_AudioSpec want{};
        want.freq = ModulePlayer::SAMPLE_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = BUFFER_FRAMES;
        want.callback = &Impl::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the device wants.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0) {
            if (error) *error = std::string("cannot open an audio device: ") + SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    // Stops and closes the output; waits for a running callback.
    void close() {
        if (device) SDL_CloseAudioDevice(device);
        device = 0;
    }
};

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("cannot start the audio: ") + SDL_GetError();
        return nullptr;
    }
    impl->subsystem = true;
    if (!impl->open(error)) return nullptr;
    impl->close();  // it was there; it opens again when music plays
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(impl)));
}

SdlAudio::SdlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudio::~SdlAudio() = default;

void SdlAudio::attach(ModulePlayer& player) {
    player.set_dither(true);
    impl_->player.store(&player);
}

// The output is open only while a module plays: even a paused device keeps
// SDL's audio thread feeding silence to the sound server.
void SdlAudio::follow_player() {
    ModulePlayer* player = impl_->player.load();
    if (!player || !player->playing()) {
        impl_->close();
        impl_->gave_up = false;
        return;
    }
    if (impl_->device || impl_->gave_up) return;
    std::string error;
    if (impl_->open(&error)) return;
    impl_->gave_up = true;  // tried again when the next tune starts
    std::cerr << "zo63: no sound: " << error << '\n';
}

bool SdlAudio::output_open() const {
    return impl_->device != 0;
}

}  // namespace zo63
