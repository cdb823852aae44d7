#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zo63 {

// Short lines for the person at the window ("screenshot ZO63_003.PNG", the
// reason a file could not be written). The program posts them; a window shows
// the latest over the picture for a moment, never in video memory, so frames,
// screenshots and exports stay as they were. Virtual front ends keep the
// latest for tests.
class Notices {
public:
    void post(std::string_view text) {
        last_ = text;
        ++count_;
    }
    const std::string& last() const { return last_; }
    // How many notices were posted; a front end sees a new one by this number.
    uint64_t count() const { return count_; }

private:
    std::string last_;
    uint64_t count_ = 0;
};

}  // namespace zo63
