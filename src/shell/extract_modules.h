#pragma once

#include <array>
#include <string_view>

#include "content/archive.h"
#include "music/music.h"

namespace zo63 {

// The module files beside the program (MODULE_NAMES, which the module player
// loads): tune 0 from BLOCK_MODULE_1, tune 1 from BLOCK_MODULE_2.
inline constexpr std::array<BlockSlot, 2> MODULE_BLOCKS = {BLOCK_MODULE_1, BLOCK_MODULE_2};

// Writes the module files that are missing, with the progress on the DOS
// console: the notice (once, before the first file written), then per file
// "1. " or "2. ", a dot per chunk and CR LF; at the end "Ok.". An existing
// file is left as it is. A new file appears whole or not at all; a failure is
// reported and the next start tries again.
void extract_modules(ContentArchive& archive);

}  // namespace zo63
