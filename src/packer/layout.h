#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "issue/issue.h"

namespace zo63 {

inline constexpr uint8_t ARCHIVE_MAGIC[2] = {'V', 'X'};

// The unpacked items of an archive, in archive order.
struct ArchiveContents {
    std::vector<std::vector<uint8_t>>
        items;  // item region: one per entry with an item, ascending entry order
    std::vector<uint8_t> menu_background;
    std::vector<std::vector<uint8_t>> cels;  // CelArchive, directory order
    std::vector<uint8_t> intro_1, intro_2, module_1, module_2, title;
};

struct ArchiveLayout {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> item_offsets;  // archive offsets, one per item
    std::array<uint32_t, BLOCK_COUNT> block_offsets{};
    std::vector<uint32_t> cel_offsets;  // counted from the CelArchive's magic
};

// Implodes every item (header bytes 0 and 6) and lays the streams out: "VX",
// the item region, the menu background, the CelArchive ("VX" and its
// streams), the two intros, the two modules, the title. `threads` 0 uses
// every core.
ArchiveLayout lay_out_archive(const ArchiveContents& contents, unsigned threads = 0);

}  // namespace zo63
