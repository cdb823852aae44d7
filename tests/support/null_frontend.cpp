/*
 * Both hooks do nothing, and elapsed_us returns zero on every call.
 */
#include "support/null_frontend.h"

namespace zo63::testing {

void NullFrontend::on_retrace(Machine&) {}
void NullFrontend::on_poll(Machine&) {}
uint64_t NullFrontend::elapsed_us() const {
    return 0;
}

}  // namespace zo63::testing
