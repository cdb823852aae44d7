/*
 * Serves issue files from the in-memory map first, then from the load callback, caching each file
 * it returns. need() and text() build on that lookup, and list() merges cached paths with the
 * folder listing.
 */
#include "packer/sources.h"

#include <set>

#include "packer/pack_error.h"

namespace zo63 {

const std::vector<uint8_t>* IssueSources::find(const std::string& path) const {
    if (const auto it = files.find(path); it != files.end()) return &it->second;
    if (!load) return nullptr;
    auto bytes = load(path);
    if (!bytes) return nullptr;
    // Stored in the mutable map so later lookups skip load; the pointer stays valid because
    // std::map never moves its elements.
    return &(files[path] = std::move(*bytes));
}

const std::vector<uint8_t>& IssueSources::need(const std::string& path) const {
    const auto* bytes = find(path);
    if (!bytes) throw PackError(path + ": missing");
    return *bytes;
}

std::string_view IssueSources::text(const std::string& path) const {
    const auto& bytes = need(path);
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);  // a byte-order mark some editors write
    return view;
}

std::vector<std::string> IssueSources::list(std::string_view folder, std::string_view suffix) const {
    std::set<std::string> paths;
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, bytes] : files) {
        if (!path.starts_with(prefix) || !path.ends_with(suffix)) continue;
        // The search for '/' starts past the prefix, so "articles/x/y.txt" is left out.
        if (path.find('/', prefix.size()) == std::string::npos) paths.insert(path);
    }
    // The std::set drops names that are both cached and listed, and keeps the result sorted.
    if (names_in)
        for (const std::string& name : names_in(std::string(folder)))
            if (name.ends_with(suffix)) paths.insert(prefix + name);
    return {paths.begin(), paths.end()};
}

}  // namespace zo63
