/*
 * After the machine commits a written file, reads the whole file back and offers it as a download,
 * unless downloads are off or its file name is in kept_names. Either way the page's storage is
 * then synced.
 */
#include "platform/web/web_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/web/web_page.h"

namespace zo63 {

void WrittenFiles::on_commit(const std::filesystem::path& path) const {
    const std::string name = path.filename().string();
    const bool kept = std::find(kept_names.begin(), kept_names.end(), name) != kept_names.end();
    if (offer_downloads && !kept) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        page::download(name, bytes.data(), bytes.size());
    }
    page::sync_storage();
}

}  // namespace zo63
