#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_files.h"

namespace zo63 {

struct WebOptions {
    MachineOptions machine;
    WrittenFiles files;  // downloads and storage of what the reader writes
};

// The machine in a browser page. Each retrace sleeps (emscripten_sleep, so
// the page's event loop runs and an idle tab sleeps) until the next 1/60 s,
// then takes the input the page's events queued, shows the frame on the
// canvas when it changed and tops up the Web Audio queue with the module
// player's sound. Keys map as in the window: command keys by their code,
// characters by the layout's key; F12 writes a screenshot. The pointer on the
// canvas maps to the driver's 640x480 frame.
class WebFrontend : public Frontend {
public:
    static constexpr int POLLS_PER_FRAME = 16;
    static constexpr double FRAME_MS = 1000.0 / 60.0;
    // After IDLE_AFTER frames with no input, nothing new on the canvas and no
    // music, the page wakes once per IDLE_SPAN retraces, or at the first input
    // event: an idle tab then costs next to nothing.
    static constexpr int IDLE_AFTER = 30, IDLE_SPAN = 6;

    explicit WebFrontend(WebOptions options);
    ~WebFrontend() override;
    WebFrontend(const WebFrontend&) = delete;
    WebFrontend& operator=(const WebFrontend&) = delete;

    // Follows the machine's files and sound; call once the machine exists.
    void attach(Machine& machine);

    void on_retrace(Machine& machine) override;
    void on_poll(Machine& machine) override;
    uint64_t elapsed_us() const override;

    // Input from the page's event handlers (web_input.cpp).
    struct InputEvent {
        enum class Kind { key, move, buttons } kind;
        Key key{};
        int x = 0, y = 0;  // move: driver units (twice the 640x480 pixel)
        uint16_t buttons = 0;
    };
    void queue_input(const InputEvent& event);

private:
    void frame(Machine& machine);
    void pump(Machine& machine);
    void feed_audio(Machine& machine);
    void publish_state(Machine& machine);
    void listen();
    void stop_listening();

    WebOptions options_;
    double start_ms_;
    double next_frame_ms_;
    int polls_since_frame_ = 0;
    uint64_t frame_number_ = 0;
    int idle_frames_ = 0;                // frames since the last input, change shown or tune heard
    int frames_owed_ = 0;                // retraces already slept through in an idle span
    uint64_t key_frame_ = ~uint64_t{0};  // the frame whose key was delivered last
    std::deque<InputEvent> input_;
    CanvasView canvas_;
    std::vector<int16_t> sound_;
    bool was_playing_ = false;
    std::string state_;
};

// Runs the program in the page. Returns the code of the ProcessEnd that ended
// it, 0 when the program returned.
int run_web(const WebOptions& options, const std::function<void(Machine&)>& program);

}  // namespace zo63
