#pragma once

#include <csignal>

namespace zo63 {

// SIGINT and SIGTERM ask the program to leave as closing the window does: the
// handler only sets a flag, the machine sees it at its next poll or retrace
// and runs the orderly shutdown (text mode, music off, exit code 0). Signal
// dispositions belong to the whole process, so the flag is the one piece of
// process state; a single StopSignals lives in main and gives the machine its
// flag through MachineOptions::stop_flag. Destroying it restores the default
// dispositions.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Non-zero once SIGINT or SIGTERM has arrived.
    const volatile std::sig_atomic_t* flag() const;
};

}  // namespace zo63
