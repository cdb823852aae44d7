/*
 * Drives a Machine without a window. Each retrace, and each tick that the VirtualClock forces
 * during polling, renders one tick of sound. Each poll may run the next script command, in order
 * and at most one per poll. A click's pending release is handled before the next command is
 * considered. shoot renders the VGA frame, writes NAME.png and hands the frame to the shot hook.
 */
#include "platform/headless/headless_frontend.h"

#include <iostream>

#include "platform/png_frame.h"
#include "platform/screenshot.h"

namespace zo63 {

HeadlessFrontend::HeadlessFrontend(Script script, std::filesystem::path frames_dir, std::ostream* state_out)
    : script_(std::move(script)), frames_dir_(std::move(frames_dir)), state_out_(state_out) {}

void HeadlessFrontend::on_retrace(Machine& machine) {
    clock_.on_retrace();
    audio_.on_tick(machine.sound);
}

void HeadlessFrontend::on_poll(Machine& machine) {
    // True when a run of polls forced a tick, and that tick needs its sound too.
    if (clock_.on_poll()) audio_.on_tick(machine.sound);
    const uint64_t now = clock_.ticks();
    // A click's buttons go up only once the clock has moved past the tick it pressed at.
    if (release_pending_ && now > click_tick_) {
        machine.mouse.host_buttons(0);
        release_pending_ = false;
    }
    // Example: wait 3 run at tick 10 sets wait_until_ to 13, so the next command runs at the first
    // poll at tick 13. Without a wait, the next command runs at tick 11.
    bool due = (!any_command_run_ || now > last_command_tick_) && now >= wait_until_;
    if (!due) return;
    // Reached only when a command would be due, so a final wait runs out before the run ends.
    if (next_ >= script_.commands.size()) throw ProcessEnd{SCRIPT_USED_UP};
    any_command_run_ = true;
    last_command_tick_ = now;
    run(machine, script_.commands[next_++]);
}

void HeadlessFrontend::run(Machine& machine, const ScriptCommand& command) {
    using K = ScriptCommand::Kind;
    switch (command.kind) {
        case K::wait:
            wait_until_ = clock_.ticks() + command.ticks;
            break;
        case K::key:
            host_key(machine, command.key, clock_.ticks());
            break;  // F12: a screenshot
        case K::move:
            machine.mouse.host_move(command.x * 2, command.y * 2);
            break;
        case K::press:
            machine.mouse.host_buttons(command.buttons);
            break;
        case K::release:
            machine.mouse.host_buttons(0);
            break;
        case K::click:
            machine.mouse.host_move(command.x * 2, command.y * 2);
            machine.mouse.host_buttons(command.buttons);
            release_pending_ = true;
            click_tick_ = clock_.ticks();
            break;
        case K::tap:  // press and release before the reader reads the mouse again
            machine.mouse.host_move(command.x * 2, command.y * 2);
            machine.mouse.host_buttons(command.buttons);
            machine.mouse.host_buttons(0);
            break;
        case K::wheel:
            machine.host_wheel(command.x);
            break;
        case K::shot:
            shoot(machine, command.name);
            break;
        case K::state: {
            std::ostream& out = state_out_ ? *state_out_ : std::cout;
            out << machine.state_json(clock_.ticks()) << '\n';
            out.flush();
            break;
        }
    }
}

void HeadlessFrontend::shoot(Machine& machine, const std::string& name) {
    machine.vga.render(frame_, clock_.ticks());
    std::string error;
    // A failed PNG is only reported; the hook still gets the frame.
    if (!write_png(frames_dir_ / (name + ".png"), frame_, &error))
        std::cerr << "zo63: shot " << name << ": " << error << '\n';
    if (shot_hook_) shot_hook_(name, frame_);
}

}  // namespace zo63
