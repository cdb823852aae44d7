/*
 * Keeps virtual time as a tick count: each retrace ticks and restarts the poll count, and so does
 * each POLLS_PER_TICK-th poll after it.
 */
#include "platform/virtual_clock.h"

namespace zo63 {

void VirtualClock::on_retrace() {
    ++ticks_;
    polls_since_tick_ = 0;
}

bool VirtualClock::on_poll() {
    if (++polls_since_tick_ < POLLS_PER_TICK) return false;
    on_retrace();
    return true;
}

}  // namespace zo63
