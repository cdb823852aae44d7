#include "platform/virtual_frontend.h"

namespace zo63 {

void VirtualFrontend::on_retrace(Machine&) {
    ++ticks_;
    polls_since_tick_ = 0;
}

void VirtualFrontend::on_poll(Machine& machine) {
    ++polls_;
    if (++polls_since_tick_ >= POLLS_PER_TICK) {
        ++ticks_;
        polls_since_tick_ = 0;
    }
    if (poll_hook_) poll_hook_(machine);
}

}  // namespace zo63
