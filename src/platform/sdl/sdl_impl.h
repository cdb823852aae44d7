#pragma once

// The SDL front end's inner state. Included only by the files of this folder.

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/virtual_clock.h"

namespace zo63 {

struct SdlFrontend::Impl {
    using Clock = std::chrono::steady_clock;
    // A loop polling without the retrace sleeps one frame per run of polls, as
    // virtual time ticks once per run.
    static constexpr int POLLS_PER_FRAME = POLLS_PER_TICK;
    static constexpr std::chrono::microseconds FRAME_PERIOD{16667};
    // A fade's 32 steps take about a third of a second.
    static constexpr std::chrono::microseconds DAC_BLOCK_PERIOD{10417};
    static constexpr std::chrono::milliseconds NOTICE_TIME{2000};
    // After IDLE_AFTER frames with no input and nothing new to show, the
    // window wakes once per IDLE_SPAN retraces (or at the first input event)
    // and runs the retraces between at once: the same 60 retraces a second
    // on average, a sixth of the wake-ups.
    static constexpr int IDLE_AFTER = 30, IDLE_SPAN = 6;

    ~Impl();

    // Input (sdl_input.cpp).
    void pump(Machine& machine);
    void handle(Machine& machine, const SDL_Event& event);
    void handle_key(Machine& machine, const SDL_KeyboardEvent& key);
    void handle_text(Machine& machine, const char* text);
    void handle_window(const SDL_WindowEvent& event);
    void move_pointer(Machine& machine, int window_x, int window_y);
    void toggle_fullscreen();

    // Presentation (sdl_present.cpp).
    void present(Machine& machine);
    bool take_notice(Machine& machine);
    bool upload(const Frame& frame);
    void draw();
    bool draw_staged(const PictureFit& fit);

    // Time (sdl_frontend.cpp).
    void frame(Machine& machine);
    void wait_until(Machine& machine, Clock::time_point wake);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* stage = nullptr;  // the whole-multiple copy of sharp scaling
    int texture_width = 0, texture_height = 0;
    int stage_width = 0, stage_height = 0;
    int scale = 1;
    Scaling scaling = Scaling::sharp;
    FitRect shown_at;  // where the picture was last drawn, in output pixels
    int window_width = 0, window_height = 0;
    bool sdl_started = false;
    SdlAudio* audio = nullptr;

    Clock::time_point start = Clock::now();
    Clock::time_point next_frame = start;
    int polls_since_frame = 0;
    uint64_t frame_number = 0;
    int idle_frames = 0;  // frames since the last input or change shown
    int frames_owed = 0;  // retraces already slept through in an idle span

    uint16_t buttons = 0;
    bool force_present = true;
    std::vector<uint8_t> shown_state;  // Vga::visible_state of the frame shown
    uint64_t shown_dac_generation = ~uint64_t{0};
    uint64_t lut_generation = ~uint64_t{0};
    std::array<uint32_t, 256> lut{};
    Frame frame_buffer, shown_frame;
    uint64_t presented = 0, uploaded = 0;

    uint64_t notices_seen = 0;
    std::string notice;  // shown until notice_until; empty: none
    Clock::time_point notice_until{};
};

}  // namespace zo63
