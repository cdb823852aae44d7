#pragma once

#include <cstdint>

#include "platform/frontend.h"

namespace zo63::testing {

// A front end that does nothing: no window, no input, no time. For tests that
// drive the machine's devices directly and never wait on the clock.
class NullFrontend : public Frontend {
public:
    void on_retrace(Machine& machine) override;
    void on_poll(Machine& machine) override;
    uint64_t elapsed_us() const override;
};

}  // namespace zo63::testing
