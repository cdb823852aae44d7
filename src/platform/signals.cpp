#include "platform/signals.h"

namespace zo63 {

namespace {

// Written only by the handler (async-signal-safe: a plain store).
volatile std::sig_atomic_t stop_requested = 0;

extern "C" void on_stop_signal(int) {
    stop_requested = 1;
}

}  // namespace

StopSignals::StopSignals() {
    stop_requested = 0;
    std::signal(SIGINT, on_stop_signal);
    std::signal(SIGTERM, on_stop_signal);
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

const volatile std::sig_atomic_t* StopSignals::flag() const {
    return &stop_requested;
}

}  // namespace zo63
