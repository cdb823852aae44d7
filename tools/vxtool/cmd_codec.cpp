// vxtool implode / explode: raw DCL streams to and from files.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "content/dcl.h"

namespace zo63::vxtool {

namespace {

namespace fs = std::filesystem;

void complain(const char* command, const std::string& what) { std::cerr << "vxtool " << command << ": " << what << "\n"; }

std::optional<std::vector<uint8_t>> read_input(const char* command, const std::string& name) {
    const bool is_stdin = name == "-";
    std::FILE* f = is_stdin ? stdin : std::fopen(name.c_str(), "rb");
    if (!f) {
        complain(command, "cannot open " + name + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
    const bool failed = std::ferror(f);
    if (!is_stdin) std::fclose(f);
    if (failed) {
        complain(command, "cannot read " + name);
        return std::nullopt;
    }
    return data;
}

bool write_all(std::FILE* f, const std::vector<uint8_t>& data) {
    return std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
}

// Writes a file whole or not at all: a temporary file beside it, renamed over it.
bool write_output(const char* command, const std::string& name, const std::vector<uint8_t>& data) {
    if (name == "-") {
        if (write_all(stdout, data)) return true;
        complain(command, "cannot write to standard output");
        return false;
    }
    const fs::path target(name);
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        complain(command, "cannot create a file beside " + name + ": " + std::strerror(errno));
        return false;
    }
    const mode_t mask = umask(0);  // a new file gets the usual permissions, not mkstemp's 0600
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::FILE* f = fdopen(fd, "wb");
    bool ok = f && write_all(f, data) && fsync(fileno(f)) == 0;
    ok = (f ? std::fclose(f) == 0 : (::close(fd), false)) && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, target, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        complain(command, "cannot write " + name + (ok ? "" : std::string(": ") + std::strerror(errno)));
        return false;
    }
    return true;
}

std::string explode_failure(DclResult result, size_t decoded) {
    const int code = static_cast<int>(result);
    if (result == DclResult::stream_broke_off)
        return "the stream broke off after " + std::to_string(decoded) + " bytes (result 4)";
    return std::string(dcl_result_text(result)) + ", " + std::to_string(decoded) + " bytes decoded (result " +
           std::to_string(code) + ")";
}

}  // namespace

int run_implode(const std::string& in, const std::string& out) {
    const auto data = read_input("implode", in);
    if (!data) return 1;
    return write_output("implode", out, implode(*data)) ? 0 : 1;
}

int run_explode(const std::string& in, const std::string& out) {
    const auto packed = read_input("explode", in);
    if (!packed) return 1;
    std::vector<uint8_t> data;
    const DclResult result = explode_buffer(*packed, data);
    if (result != DclResult::ok) {
        complain("explode", (in == "-" ? std::string("standard input") : in) + ": " + explode_failure(result, data.size()));
        return 1;
    }
    return write_output("explode", out, data) ? 0 : 1;
}

}  // namespace zo63::vxtool
