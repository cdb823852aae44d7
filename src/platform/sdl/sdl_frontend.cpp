#include "platform/sdl/sdl_frontend.h"

#include <cstring>
#include <filesystem>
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

// SDL's drivers that show nothing. SDL falls back to them when no display can
// be reached; a reader nobody can see would only wait for ever.
bool invisible_driver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool start_video(SdlFrontend::Impl& impl, std::string* error) {
    constexpr const char* NO_DISPLAY =
        "cannot open a window: no display can be reached (is DISPLAY or WAYLAND_DISPLAY set?); "
        "--headless runs the reader without one";
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool named = chosen && *chosen;
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    // Nothing to show a window on: say so before SDL probes (and its
    // libraries complain on standard error in their own words).
    if (!named && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        if (error) *error = NO_DISPLAY;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string(NO_DISPLAY) + " [" + SDL_GetError() + "]";
        return false;
    }
    impl.sdl_started = true;
    if (invisible_driver(SDL_GetCurrentVideoDriver()) && !named) {
        if (error) *error = NO_DISPLAY;
        return false;
    }
    return true;
}

// A renderer that GL draws on the processor (Mesa's llvmpipe, softpipe or
// swrast, as under Xvfb or without a GPU) costs tens of megabytes and more
// time than SDL's own software renderer, which does the same job here.
bool software_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = get_string ? get_string(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}

// A machine without a GPU has no render node; GL would only run on the processor there.
bool gpu_present() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

// SDL's own software renderer, drawing into the window system's shared
// memory: SDL would otherwise open a GL context just to decide how to show
// the window's surface.
SDL_Renderer* software_renderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* make_renderer(SDL_Window* window) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool named = chosen && *chosen;
    if (!named && !gpu_present()) return software_renderer(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer && !named && software_gl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = software_renderer(window);
    }
    return renderer;
}

bool open_window(SdlFrontend::Impl& impl, const SdlOptions& options, std::string* error) {
    if (!start_video(impl, error)) return false;
    impl.scale = options.scale > 0 ? options.scale : fitting_scale();
    impl.scaling = options.scaling;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   BASE_WIDTH * impl.scale, BASE_HEIGHT * impl.scale, flags);
    if (!impl.window) return fail(error, "cannot open a window");
    SDL_SetWindowMinimumSize(impl.window, BASE_WIDTH / 2, BASE_HEIGHT / 2);
    SDL_GetWindowSize(impl.window, &impl.window_width, &impl.window_height);
    impl.renderer = make_renderer(impl.window);
    if (!impl.renderer) return fail(error, "cannot draw into the window");
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    return true;
}

}  // namespace

SdlFrontend::Impl::~Impl() {
    if (stage) SDL_DestroyTexture(stage);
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

// Sleeps to `wake`; while idle, an input event ends the sleep early (and the
// idle span with it).
void SdlFrontend::Impl::wait_until(Machine& machine, Clock::time_point wake) {
    if (idle_frames < IDLE_AFTER) {
        std::this_thread::sleep_until(wake);
        return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
    SDL_Event event;
    if (left > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(left))) {
        handle(machine, event);
        idle_frames = 0;
        frames_owed = 0;
        next_frame = Clock::now();
    }
}

// One frame of real time: sleep to the next 1/60 s, take input, show the
// picture if it changed. A program that fell behind starts a new schedule
// instead of rushing to catch up. While idle, one sleep covers IDLE_SPAN
// retraces and the ones after it return at once.
void SdlFrontend::Impl::frame(Machine& machine) {
    polls_since_frame = 0;
    ++frame_number;
    next_frame += FRAME_PERIOD;
    if (frames_owed > 0) {
        --frames_owed;
        return;
    }
    const int span = idle_frames >= IDLE_AFTER ? IDLE_SPAN : 1;
    const Clock::time_point wake = next_frame + FRAME_PERIOD * (span - 1);
    if (wake + FRAME_PERIOD < Clock::now()) {
        next_frame = Clock::now();
    } else {
        frames_owed = span - 1;
        wait_until(machine, wake);
    }
    ++idle_frames;
    pump(machine);
    present(machine);
    if (audio) audio->follow_player();
}

void SdlFrontend::on_retrace(Machine& machine) {
    impl_->frame(machine);
}

// A fade step: show the new colours and let 1/96 s pass, so the 32 steps of
// a fade take about a third of a second. The next retrace starts a new schedule.
void SdlFrontend::on_dac_block(Machine& machine) {
    impl_->present(machine);
    std::this_thread::sleep_for(Impl::DAC_BLOCK_PERIOD);
}

// Input is taken once a frame: a loop that polls without waiting for the
// retrace runs a frame (a sleep and the events) every POLLS_PER_FRAME polls.
void SdlFrontend::on_poll(Machine& machine) {
    if (++impl_->polls_since_frame >= Impl::POLLS_PER_FRAME) impl_->frame(machine);
}

uint64_t SdlFrontend::elapsed_us() const {
    auto d = Impl::Clock::now() - impl_->start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

int SdlFrontend::scale() const {
    return impl_->scale;
}
void SdlFrontend::set_audio(SdlAudio* audio) {
    impl_->audio = audio;
}
FitRect SdlFrontend::picture_area() const {
    return impl_->shown_at;
}
uint64_t SdlFrontend::frames_presented() const {
    return impl_->presented;
}
uint64_t SdlFrontend::frames_uploaded() const {
    return impl_->uploaded;
}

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
    if (audio) {
        audio->attach(machine.sound.player());
        frontend->set_audio(audio.get());
    }
    int code = 0;
    try {
        program(machine);
    } catch (const ProcessEnd& end) {
        code = end.code;
    }
    frontend->set_audio(nullptr);
    return code;
}

}  // namespace zo63
