#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace zo63 {

// DOS standard output as the host sees it: every byte goes to the host stream
// (the terminal) and into a transcript that tests read.
class Console {
public:
    explicit Console(std::ostream* host = nullptr) : host_(host) {}
    void write(uint8_t ch);
    // A byte that went elsewhere (onto a graphics screen): transcript only.
    void record(uint8_t ch) { transcript_.push_back(static_cast<char>(ch)); }
    const std::string& transcript() const { return transcript_; }

private:
    std::ostream* host_;
    std::string transcript_;
};

}  // namespace zo63
