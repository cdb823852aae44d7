#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zo63 {

// Slots of block_offsets: the fixed blocks behind the item region.
enum BlockSlot : size_t {
    BLOCK_MENU_BACKGROUND = 0,
    BLOCK_CEL_ARCHIVE = 1,
    BLOCK_INTRO_1 = 2,
    BLOCK_INTRO_2 = 3,
    BLOCK_MODULE_1 = 4,
    BLOCK_MODULE_2 = 5,
    BLOCK_TITLE = 6,
    BLOCK_COUNT = 7,
};

// Entry types: what a menu line opens.
enum EntryType : uint8_t { ENTRY_NONE = 0, ENTRY_ARTICLE = 1, ENTRY_PICTURE = 2 };

inline constexpr size_t MENU_LINE_CELLS = 31;
inline constexpr size_t MENU_LINE_BYTES = 33;  // 31 cells, CR, LF

// One record of the CEL directory: the 8.3 name (base padded with spaces to 8,
// then ".CEL") and the stream's offset from the CEL sub-archive's magic.
struct CelDirEntry {
    std::array<uint8_t, 12> name{};
    uint32_t offset = 0;
};

// A picture of the button bar or any small image: width x height palette
// indexes, row by row.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Everything an issue of the magazine consists of, apart from the archive
// itself: the tables compiled into the reader.
struct Issue {
    std::string name;           // shown in the window title
    uint32_t archive_size = 0;  // ARCHIVE_SIZE: bytes of the archive at the carrier's tail
    std::array<uint32_t, BLOCK_COUNT> block_offsets{};
    std::vector<uint8_t> menu_text;           // MenuText: 33-byte lines, NUL after the last CR LF
    std::vector<uint8_t> entry_types;         // one per menu line
    std::vector<uint32_t> entry_offsets;      // one per menu line
    std::vector<CelDirEntry> cel_directory;   // CelDirectory
    std::array<uint8_t, 768> menu_palette{};  // MenuPalette, 6-bit values
    std::array<uint8_t, 18> title_palette{};  // DAC entries 0..5 of the title screen
    std::array<uint8_t, 4096> font{};         // Font: 256 glyphs of 8x16, one byte a row, MSB leftmost
    std::vector<uint8_t> button_bar;          // ButtonBar: 14 CEL records back to back
    std::array<std::array<uint8_t, 256>, 4> pointer_images{};  // arrow, PREV, NEXT, disk
    std::vector<uint8_t> music_menu_text;                      // MusicMenuText, NUL-terminated
    std::array<uint8_t, 20> music_rows{};      // 1 for a line of the music box that can be chosen
    std::array<uint8_t, 4000> panic_screen{};  // PanicScreen: 80x25 character/attribute pairs

    size_t entry_count() const { return entry_types.size(); }  // ENTRY_COUNT
};

}  // namespace zo63
