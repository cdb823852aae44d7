#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zo63 {

// What becomes of a file the reader wrote in the page: it is offered to the
// user as a download under its own name (save-mode exports, F12
// screenshots), except the kept names (the configuration) and everything
// when downloads are off (the module extraction); then the page's storage is
// written back.
struct WrittenFiles {
    bool offer_downloads = true;
    std::vector<std::string> kept_names;

    void on_commit(const std::filesystem::path& path) const;
};

}  // namespace zo63
