/*
 * Passes retraces and polls to its VirtualClock, counts every poll, then runs the test's poll hook
 * when one is set.
 */
#include "platform/virtual_frontend.h"

namespace zo63 {

void VirtualFrontend::on_retrace(Machine&) {
    clock_.on_retrace();
}

void VirtualFrontend::on_poll(Machine& machine) {
    ++polls_;
    clock_.on_poll();
    if (poll_hook_) poll_hook_(machine);
}

}  // namespace zo63
