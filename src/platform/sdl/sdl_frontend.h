#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/sdl/picture_fit.h"

namespace zo63 {

class SdlAudio;

struct SdlOptions {
    std::string title = "zo63";  // window title
    bool fullscreen = false;     // start in desktop fullscreen
    int scale = 0;               // window size 640x480 times this; 0: the largest that fits the desktop
    Scaling scaling = Scaling::sharp;
    MachineOptions machine;
};

// The machine in a real window. Every mode fills the window or the screen at
// 4:3 by the chosen Scaling (picture_fit.h); the window can be resized and
// keeps that aspect; Alt+Enter toggles desktop fullscreen by the same rule.
// The system cursor is hidden over the window. Keys come from scancodes
// (commands) and from text input (printable characters, any layout); F12
// writes a screenshot (host_key, screenshot.h) and never reaches the reader;
// the wheel goes to Machine::host_wheel. The machine's latest notice is drawn
// over the picture for two seconds. Frames are paced to 60 Hz by sleeping,
// and a frame that did not change is neither converted nor uploaded, so an
// idle screen costs next to nothing; a fade step (a DAC block write) is shown
// and lasts 1/96 s. Closing the window asks the machine to quit
// (Machine::request_quit). Without a display (SDL would fall back to its
// invisible offscreen driver) no window is opened.
//
// Only this folder includes SDL; callers see this interface alone.
class SdlFrontend : public Frontend {
public:
    // Opens the window; empty (with the reason in *error) when no display can be had.
    static std::unique_ptr<SdlFrontend> create(const SdlOptions& options, std::string* error = nullptr);
    ~SdlFrontend() override;

    void on_retrace(Machine& machine) override;
    void on_poll(Machine& machine) override;
    void on_dac_block(Machine& machine) override;
    uint64_t elapsed_us() const override;

    // The sound output to run only while music plays (see SdlAudio::follow_player).
    void set_audio(SdlAudio* audio);

    // What the window shows now, read back from the renderer at window size
    // (after drawing the machine's current frame). For tests.
    std::optional<Frame> read_window(Machine& machine);
    int scale() const;
    // Where the picture lies in the window's output pixels.
    FitRect picture_area() const;
    uint64_t frames_presented() const;
    uint64_t frames_uploaded() const;

    struct Impl;

private:
    explicit SdlFrontend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Runs the program in a window. Returns the code of the ProcessEnd that ended
// it, 0 when the program returned, 1 (after a message on standard error) when
// no window could be opened.
int run_sdl(const SdlOptions& options, const std::function<void(Machine&)>& program);

}  // namespace zo63
