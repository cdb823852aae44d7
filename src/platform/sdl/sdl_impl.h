#pragma once

// The SDL front end's inner state. Included only by the files of this folder.

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_frontend.h"
#include "platform/virtual_clock.h"

namespace zo63 {

struct SdlFrontend::Impl {
    using Clock = std::chrono::steady_clock;
    // A loop polling without the retrace sleeps one frame per run of polls, as
    // virtual time ticks once per run.
    static constexpr int POLLS_PER_FRAME = POLLS_PER_TICK;
    static constexpr std::chrono::microseconds FRAME_PERIOD{16667};

    ~Impl();

    // Input (sdl_input.cpp).
    void pump(Machine& machine);
    void handle(Machine& machine, const SDL_Event& event);
    void handle_key(Machine& machine, const SDL_KeyboardEvent& key);
    void handle_text(Machine& machine, const char* text);
    void toggle_fullscreen();

    // Presentation (sdl_present.cpp).
    void present(Machine& machine);
    bool upload(const Frame& frame);
    void draw();

    // Time (sdl_frontend.cpp).
    void frame(Machine& machine);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_width = 0, texture_height = 0;
    int scale = 1;
    bool sdl_started = false;

    Clock::time_point start = Clock::now();
    Clock::time_point next_frame = start;
    int polls_since_frame = 0;
    uint64_t frame_number = 0;

    uint16_t buttons = 0;
    bool force_present = true;
    std::vector<uint8_t> shown_state;  // Vga::visible_state of the frame shown
    uint64_t shown_dac_generation = ~uint64_t{0};
    uint64_t lut_generation = ~uint64_t{0};
    std::array<uint32_t, 256> lut{};
    Frame frame_buffer, shown_frame;
    uint64_t presented = 0, uploaded = 0;
};

}  // namespace zo63
