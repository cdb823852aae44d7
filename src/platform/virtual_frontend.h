#pragma once

#include <cstdint>
#include <functional>

#include "platform/frontend.h"

namespace zo63 {

// Virtual time without a window or a script: one tick (1/60 s) per retrace,
// and one more after every run of POLLS_PER_TICK polls without a retrace, so
// that a blocking wait still sees time pass. Tests drive input through the
// poll hook (for instance by pushing a key after some polls). The headless
// front end keeps time the same way.
class VirtualFrontend : public Frontend {
public:
    static constexpr int POLLS_PER_TICK = 16;

    void on_retrace(Machine& machine) override;
    void on_poll(Machine& machine) override;
    uint64_t elapsed_us() const override { return ticks_to_us(ticks_); }

    uint64_t ticks() const { return ticks_; }
    uint64_t polls() const { return polls_; }
    void set_poll_hook(std::function<void(Machine&)> hook) { poll_hook_ = std::move(hook); }

    static uint64_t ticks_to_us(uint64_t ticks) { return ticks * 1000000 / 60; }

private:
    uint64_t ticks_ = 0;
    uint64_t polls_ = 0;
    int polls_since_tick_ = 0;
    std::function<void(Machine&)> poll_hook_;
};

}  // namespace zo63
