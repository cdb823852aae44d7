#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/frontend.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/script.h"
#include "platform/machine.h"
#include "platform/virtual_clock.h"

namespace zo63 {

// The machine without a window: virtual time and input from a script.
//
// Time: a VirtualClock, one tick (1/60 s) per retrace and one forced tick after
// every run of POLLS_PER_TICK polls without a retrace, so blocking waits
// progress; sound is rendered at every tick.
// Script: at a poll, the next command runs when at least one tick has passed
// since the previous command ran and the deadline of any `wait` is reached;
// one command per poll. `click` moves and presses at one poll; the buttons go
// up at the first poll one tick later; `tap` presses and releases at one poll,
// as a touchpad tap does between two reads of the mouse. When the script is used up and the next
// command would be due, the run ends with ProcessEnd{3}. `key F12` writes a
// screenshot into the machine's current directory, as the window's F12 does.
// Everything depends on the script and the program only: a run repeated gives
// the same frames, state lines and files, byte for byte.
class HeadlessFrontend : public Frontend {
public:
    static constexpr int SCRIPT_USED_UP = 3;

    // frames_dir: where `shot NAME` writes NAME.png; state_out: where `state`
    // lines go (standard output when null).
    HeadlessFrontend(Script script, std::filesystem::path frames_dir, std::ostream* state_out = nullptr);

    void on_retrace(Machine& machine) override;
    void on_poll(Machine& machine) override;
    uint64_t elapsed_us() const override { return clock_.elapsed_us(); }

    uint64_t ticks() const { return clock_.ticks(); }
    size_t commands_run() const { return next_; }
    // Called after each frame shot with the frame and its file (tests keep it).
    void set_shot_hook(std::function<void(const std::string& name, const Frame&)> hook) {
        shot_hook_ = std::move(hook);
    }

    // Sound rendered at every tick; see HeadlessAudio.
    HeadlessAudio& audio() { return audio_; }

private:
    void run(Machine& machine, const ScriptCommand& command);
    void shoot(Machine& machine, const std::string& name);

    Script script_;
    std::filesystem::path frames_dir_;
    std::ostream* state_out_;
    size_t next_ = 0;
    VirtualClock clock_;
    bool any_command_run_ = false;
    uint64_t last_command_tick_ = 0;
    uint64_t wait_until_ = 0;
    bool release_pending_ = false;
    uint64_t click_tick_ = 0;
    std::function<void(const std::string&, const Frame&)> shot_hook_;
    Frame frame_;
    HeadlessAudio audio_;
};

}  // namespace zo63
