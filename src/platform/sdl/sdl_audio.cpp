#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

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
    bool running = false;

    ~Impl() {
        if (device) SDL_CloseAudioDevice(device);  // waits for a running callback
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
};

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("cannot start the audio: ") + SDL_GetError();
        return nullptr;
    }
    impl->subsystem = true;
    SDL_AudioSpec want{};
    want.freq = ModulePlayer::SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = BUFFER_FRAMES;
    want.callback = &Impl::callback;
    want.userdata = impl.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (impl->device == 0) {
        if (error) *error = std::string("cannot open an audio device: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(impl)));
}

// The device starts paused; follow_player runs it while a module plays.
SdlAudio::SdlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudio::~SdlAudio() = default;

void SdlAudio::attach(ModulePlayer& player) {
    player.set_dither(true);
    impl_->player.store(&player);
}

void SdlAudio::follow_player() {
    ModulePlayer* player = impl_->player.load();
    const bool want = player && player->playing();
    if (want == impl_->running) return;
    SDL_PauseAudioDevice(impl_->device, want ? 0 : 1);
    impl_->running = want;
}

}  // namespace zo63
