#include "platform/sdl/sdl_frontend.h"

#include <iostream>
#include <thread>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_impl.h"

namespace zo63 {

namespace {

constexpr int BASE_WIDTH = 640, BASE_HEIGHT = 480;

int fitting_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / BASE_WIDTH, usable.h / BASE_HEIGHT));
}

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
}

bool open_window(SdlFrontend::Impl& impl, const SdlOptions& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(error, "cannot start the video");
    impl.sdl_started = true;
    impl.scale = options.scale > 0 ? options.scale : fitting_scale();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   BASE_WIDTH * impl.scale, BASE_HEIGHT * impl.scale, flags);
    if (!impl.window) return fail(error, "cannot open a window");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    impl.renderer = SDL_CreateRenderer(impl.window, -1, 0);
    if (!impl.renderer) return fail(error, "cannot draw into the window");
    SDL_RenderSetLogicalSize(impl.renderer, BASE_WIDTH, BASE_HEIGHT);
    SDL_RenderSetIntegerScale(impl.renderer, SDL_TRUE);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    return true;
}

}  // namespace

SdlFrontend::Impl::~Impl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (sdl_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlFrontend> SdlFrontend::create(const SdlOptions& options, std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (!open_window(*impl, options, error)) return nullptr;
    return std::unique_ptr<SdlFrontend>(new SdlFrontend(std::move(impl)));
}

SdlFrontend::SdlFrontend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlFrontend::~SdlFrontend() = default;

// One frame of real time: sleep to the next 1/60 s, take input, show the
// picture if it changed. A program that fell behind starts a new schedule
// instead of rushing to catch up.
void SdlFrontend::Impl::frame(Machine& machine) {
    next_frame += FRAME_PERIOD;
    Clock::time_point now = Clock::now();
    if (next_frame + FRAME_PERIOD < now) next_frame = now;
    else std::this_thread::sleep_until(next_frame);
    polls_since_frame = 0;
    ++frame_number;
    pump(machine);
    present(machine);
}

void SdlFrontend::on_retrace(Machine& machine) { impl_->frame(machine); }

void SdlFrontend::on_poll(Machine& machine) {
    impl_->pump(machine);
    // A loop that polls without waiting for the retrace sleeps a frame now and then.
    if (++impl_->polls_since_frame >= Impl::POLLS_PER_FRAME) impl_->frame(machine);
}

uint64_t SdlFrontend::elapsed_us() const {
    auto d = Impl::Clock::now() - impl_->start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

int SdlFrontend::scale() const { return impl_->scale; }
uint64_t SdlFrontend::frames_presented() const { return impl_->presented; }
uint64_t SdlFrontend::frames_uploaded() const { return impl_->uploaded; }

int run_sdl(const SdlOptions& options, const std::function<void(Machine&)>& program) {
    std::string error;
    auto frontend = SdlFrontend::create(options, &error);
    if (!frontend) {
        std::cerr << "zo63: " << error << '\n';
        return 1;
    }
    // The sound card is there when a sound output can be opened.
    MachineOptions machine_options = options.machine;
    std::unique_ptr<SdlAudio> opened;
    if (machine_options.sound_card) {
        opened = SdlAudio::open(&error);
        if (!opened) std::cerr << "zo63: no sound: " << error << '\n';
        machine_options.sound_card = opened != nullptr;
    }
    Machine machine(*frontend, machine_options);
    const std::unique_ptr<SdlAudio> audio = std::move(opened);  // closed before the machine goes
    if (audio) audio->attach(machine.sound.player());
    try {
        program(machine);
    } catch (const ProcessEnd& end) {
        return end.code;
    }
    return 0;
}

}  // namespace zo63
