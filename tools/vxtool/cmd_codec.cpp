// vxtool implode / explode: raw DCL streams to and from files, streamed with
// bounded memory: neither the input nor the output is held whole.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "commands.h"
#include "content/dcl.h"
#include "platform/atomic_file.h"

namespace zo63::vxtool {

namespace {

void complain(const char* command, const std::string& what) {
    std::cerr << "vxtool " << command << ": " << what << "\n";
}

std::string shown_name(const std::string& name) {
    return name == "-" ? "standard input" : name;
}

// The input: standard input for "-", else a file or a pipe. A device or a
// folder is refused before anything is read (a device such as /dev/zero
// would never end).
class Input {
public:
    bool open(const char* command, const std::string& name) {
        if (name == "-") {
            file_ = stdin;
            return true;
        }
        file_ = std::fopen(name.c_str(), "rb");
        if (!file_) {
            complain(command, "cannot open " + name + ": " + std::strerror(errno));
            return false;
        }
        owned_ = true;
        struct stat st {};
        if (fstat(fileno(file_), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
            complain(command, name + (S_ISDIR(st.st_mode) ? " is a folder" : " is a device, not a file") +
                                  "; give a file, or - for standard input");
            return false;
        }
        return true;
    }
    ~Input() {
        if (owned_) std::fclose(file_);
    }
    // Reads up to `count` bytes; 0 at the end, after an error or past `limit` bytes in all.
    size_t read(uint8_t* buffer, size_t count, uint64_t limit) {
        if (failed || over_limit) return 0;
        const size_t n = std::fread(buffer, 1, count, file_);
        if (n == 0 && std::ferror(file_)) {
            failed = true;
            error = errno;
        }
        total += n;
        if (total > limit) over_limit = true;
        return over_limit ? 0 : n;
    }

    uint64_t total = 0;
    bool failed = false;
    int error = 0;
    bool over_limit = false;

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

// The output: standard output for "-", else the target through AtomicFile,
// so it appears whole or not at all.
class Output {
public:
    bool open(const char* command, const std::string& name) {
        command_ = command;
        name_ = name;
        if (to_stdout() || file_.open(name)) return true;
        complain(command, "cannot create a file beside " + name + ": " + file_.error());
        return false;
    }
    void write(const uint8_t* bytes, size_t count) {
        written += count;
        if (failed_ || count == 0) return;
        failed_ = to_stdout() ? std::fwrite(bytes, 1, count, stdout) != count : !file_.write(bytes, count);
    }
    bool commit() {
        if (to_stdout()) {
            const bool ok = !failed_ && std::fflush(stdout) == 0;
            if (!ok) complain(command_, "cannot write to standard output");
            return ok;
        }
        if (file_.commit()) return true;
        complain(command_, "cannot write " + name_ + ": " + file_.error());
        return false;
    }

    uint64_t written = 0;

private:
    bool to_stdout() const { return name_ == "-"; }

    const char* command_ = "";
    std::string name_;
    AtomicFile file_;
    bool failed_ = false;
};

std::string explode_failure(DclResult result, uint64_t decoded) {
    const int code = static_cast<int>(result);
    if (result == DclResult::stream_broke_off)
        return "the stream broke off after " + std::to_string(decoded) + " bytes (result 4)";
    return std::string(dcl_result_text(result)) + ", " + std::to_string(decoded) + " bytes decoded (result " +
           std::to_string(code) + ")";
}

std::string limit_text(uint64_t max_size) {
    return "passes the limit of " + std::to_string(max_size) + " bytes (--max-size)";
}

}  // namespace

int run_implode(const std::string& in, const std::string& out, uint64_t max_size) {
    Input input;
    if (!input.open("implode", in)) return 1;
    Output output;
    if (!output.open("implode", out)) return 1;
    implode_stream([&](uint8_t* buffer, size_t count) { return input.read(buffer, count, max_size); },
                   [&](const uint8_t* bytes, size_t count) { output.write(bytes, count); });
    if (input.failed) {
        complain("implode", "cannot read " + shown_name(in) + ": " + std::strerror(input.error));
        return 1;
    }
    if (input.over_limit) {
        complain("implode", shown_name(in) + ": the input " + limit_text(max_size));
        return 1;
    }
    return output.commit() ? 0 : 1;
}

int run_explode(const std::string& in, const std::string& out, uint64_t max_size) {
    Input input;
    if (!input.open("explode", in)) return 1;
    Output output;
    if (!output.open("explode", out)) return 1;
    bool over_limit = false;
    Exploder exploder;
    const DclResult result = exploder.explode(
        // Once the output is too long, the input is cut off so decoding stops at once.
        [&](uint8_t* buffer, size_t count) { return over_limit ? 0 : input.read(buffer, count, UINT64_MAX); },
        [&](const uint8_t* bytes, size_t count) {
            if (output.written + count > max_size) over_limit = true;
            if (!over_limit) output.write(bytes, count);
        });
    if (over_limit) {
        complain("explode", shown_name(in) + ": the output " + limit_text(max_size));
        return 1;
    }
    if (input.failed) {
        complain("explode", "cannot read " + shown_name(in) + ": " + std::strerror(input.error));
        return 1;
    }
    if (result != DclResult::ok) {
        complain("explode", shown_name(in) + ": " + explode_failure(result, output.written));
        return 1;
    }
    return output.commit() ? 0 : 1;
}

}  // namespace zo63::vxtool
