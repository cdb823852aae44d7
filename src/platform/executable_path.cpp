#include "platform/executable_path.h"

#include <filesystem>
#include <system_error>

namespace zo63 {

namespace {
// Linux shows every process its own executable here.
constexpr const char* SELF_LINK = "/proc/self/exe";
}  // namespace

std::string executable_path() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink(SELF_LINK, error);
    return error ? std::string(SELF_LINK) : path.string();
}

}  // namespace zo63
