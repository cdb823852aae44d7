#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/frontend.h"
#include "platform/machine.h"

namespace zo63 {

struct SdlOptions {
    std::string title = "zo63";  // window title
    bool fullscreen = false;     // start in desktop fullscreen
    int scale = 0;               // window size 640x480 times this; 0: the largest that fits the desktop
    MachineOptions machine;
};

// The machine in a real window. 640x480 is shown at an integer scale with
// nearest-neighbour sampling; 320x200 and the text screen are stretched to
// the same 4:3 frame. Alt+Enter toggles desktop fullscreen. The system cursor
// is hidden over the window. Keys come from scancodes (commands) and from text
// input (printable characters, any layout); F12 writes a screenshot
// (host_key, screenshot.h) and never reaches the reader. Frames are paced to 60 Hz by
// sleeping, and a frame that did not change is neither converted nor
// uploaded, so an idle screen costs next to nothing. Closing the window asks
// the machine to quit (Machine::request_quit).
//
// Only this folder includes SDL; callers see this interface alone.
class SdlFrontend : public Frontend {
public:
    // Opens the window; empty (with the reason in *error) when no display can be had.
    static std::unique_ptr<SdlFrontend> create(const SdlOptions& options, std::string* error = nullptr);
    ~SdlFrontend() override;

    void on_retrace(Machine& machine) override;
    void on_poll(Machine& machine) override;
    uint64_t elapsed_us() const override;

    // What the window shows now, read back from the renderer at window size
    // (after drawing the machine's current frame). For tests.
    std::optional<Frame> read_window(Machine& machine);
    int scale() const;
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
