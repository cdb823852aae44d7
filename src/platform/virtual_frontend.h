#pragma once

#include <cstdint>
#include <functional>

#include "platform/frontend.h"
#include "platform/virtual_clock.h"

namespace zo63 {

// Virtual time without a window or a script, kept by a VirtualClock as the
// headless front end keeps it. Tests drive input through the poll hook (for
// instance by pushing a key after some polls).
class VirtualFrontend : public Frontend {
public:
    void on_retrace(Machine& machine) override;
    void on_poll(Machine& machine) override;
    uint64_t elapsed_us() const override { return clock_.elapsed_us(); }

    uint64_t ticks() const { return clock_.ticks(); }
    uint64_t polls() const { return polls_; }
    void set_poll_hook(std::function<void(Machine&)> hook) { poll_hook_ = std::move(hook); }

private:
    VirtualClock clock_;
    uint64_t polls_ = 0;
    std::function<void(Machine&)> poll_hook_;
};

}  // namespace zo63
