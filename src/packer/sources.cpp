#include "packer/sources.h"

#include "packer/pack_error.h"

namespace zo63 {

const std::vector<uint8_t>& IssueSources::need(const std::string& path) const {
    const auto it = files.find(path);
    if (it == files.end()) throw PackError(path + ": missing");
    return it->second;
}

std::string_view IssueSources::text(const std::string& path) const {
    const auto& bytes = need(path);
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);  // a byte-order mark some editors write
    return view;
}

std::vector<std::string> IssueSources::list(std::string_view folder, std::string_view suffix) const {
    std::vector<std::string> paths;
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, bytes] : files) {
        if (!path.starts_with(prefix) || !path.ends_with(suffix)) continue;
        if (path.find('/', prefix.size()) == std::string::npos) paths.push_back(path);
    }
    return paths;
}

}  // namespace zo63
