#pragma once

#include <cstdint>

namespace zo63 {

// Polls without a retrace after which a front end lets one frame of time
// pass, so that a loop that never waits for the retrace still sees time move.
inline constexpr int POLLS_PER_TICK = 16;

// Virtual time as both machine-only front ends keep it: one tick (1/60 s) per
// retrace, and one more after every run of POLLS_PER_TICK polls without a
// retrace. Nothing here depends on the host's clock, so a run repeated gives
// the same ticks.
class VirtualClock {
public:
    // A retrace: one tick.
    void on_retrace();
    // A poll: true when it completed a run of POLLS_PER_TICK and so ticked.
    bool on_poll();

    uint64_t ticks() const { return ticks_; }
    uint64_t elapsed_us() const { return ticks_to_us(ticks_); }

    static constexpr uint64_t ticks_to_us(uint64_t ticks) { return ticks * 1000000 / 60; }

private:
    uint64_t ticks_ = 0;
    int polls_since_tick_ = 0;
};

}  // namespace zo63
