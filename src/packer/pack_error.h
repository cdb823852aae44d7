#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace zo63 {

// A source the packer cannot turn into issue data. The message names the file
// (and line, where there is one) and what is wrong, ready for stderr.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a piece of source text comes from, for messages.
struct SourceRef {
    std::string file;
    size_t line = 0;  // 1-based; 0 when the whole file is meant

    std::string describe() const { return line ? file + ":" + std::to_string(line) : file; }
};

// Thrown when an ErrorList is full: the packer stops there.
struct ErrorLimitReached {};

// Where the packer puts what it cannot use. Without a sink the first error
// is thrown as it comes; with one, each step that fails adds its message and
// the packer goes on with the next line or file, up to `limit` messages.
class ErrorList {
public:
    ErrorList(std::vector<std::string>* sink, size_t limit) : sink_(sink), limit_(limit) {}

    // Runs `step`; a PackError it throws is added (or rethrown without a sink).
    template <typename Step>
    bool attempt(Step&& step) {
        try {
            step();
            return true;
        } catch (const PackError& e) {
            if (!sink_) throw;
            sink_->push_back(e.what());
            if (sink_->size() >= limit_) throw ErrorLimitReached{};
            return false;
        }
    }
    bool collecting() const { return sink_ != nullptr; }
    bool empty() const { return !sink_ || sink_->empty(); }

private:
    std::vector<std::string>* sink_;
    size_t limit_;
};

// Runs `step` through `errors` when there is a list, plainly otherwise.
template <typename Step>
void attempt(ErrorList* errors, Step&& step) {
    if (errors)
        errors->attempt(step);
    else
        step();
}

[[noreturn]] inline void fail_at(const SourceRef& where, const std::string& what) {
    throw PackError(where.describe() + ": " + what);
}

}  // namespace zo63
