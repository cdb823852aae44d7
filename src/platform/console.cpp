/*
 * Each byte joins the transcript and goes to any host stream, flushed at once.
 */
#include "platform/console.h"

namespace zo63 {

void Console::write(uint8_t ch) {
    transcript_.push_back(static_cast<char>(ch));
    if (host_) {
        host_->put(static_cast<char>(ch));
        host_->flush();
    }
}

}  // namespace zo63
