#pragma once

#include <cstdint>

namespace zo63 {

class Machine;

// What differs between the SDL window and the headless run: presentation,
// input and time. The devices themselves live in Machine.
class Frontend {
public:
    virtual ~Frontend() = default;
    // A vertical retrace begins: show the frame, take input, let one frame of
    // time (1/60 s) pass.
    virtual void on_retrace(Machine& machine) = 0;
    // The reader polled the keyboard, the mouse or the clock. Take input; a
    // long run of polls without a retrace lets time pass (a headless front end
    // advances virtual time, a window sleeps), so no loop spins for ever.
    virtual void on_poll(Machine& machine) = 0;
    // The video BIOS has set a block of DAC registers (INT 10h AX=1012h), one
    // step of a fade. A window shows the new colours and lets a little real
    // time pass so the fade is seen; virtual time does not move.
    virtual void on_dac_block(Machine& /*machine*/) {}
    // Microseconds since the machine started (virtual time when headless).
    virtual uint64_t elapsed_us() const = 0;
};

}  // namespace zo63
