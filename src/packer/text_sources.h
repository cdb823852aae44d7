#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "issue/issue.h"
#include "packer/markup.h"
#include "packer/pack_error.h"

namespace zo63 {

inline constexpr size_t ARTICLE_MAX_BYTES = 65535;  // the reader's article buffer
// 99 pages of 20 lines: the page number shows two digits. A 1,980th line
// would leave the end mark alone on a 100th page, shown as "00".
inline constexpr size_t ARTICLE_MAX_LINES = 1979;
inline constexpr size_t MENU_MAX_PAGES = 64;      // the reader's page fields
inline constexpr size_t MENU_MAX_ENTRIES = 1000;  // exports are numbered 000 to 999
inline constexpr size_t ARTICLE_MAX_CELLS = 78;   // from x = 10 in 8-pixel cells
inline constexpr size_t MUSIC_BOX_LINES = 20;
inline constexpr size_t MUSIC_BOX_MAX_CELLS = 67;  // from x = 100 in 8-pixel cells
inline constexpr size_t MUSIC_CHOICES = 3;         // first tune, second tune, no music

// The lines of a text file: LF or CR LF ends, a final line without an end
// counts when it is not empty.
std::vector<std::string_view> split_lines(std::string_view text);

// A CEL picture a text places, with its screen position, for the checks that
// it exists and fits on the screen.
struct CelUse {
    std::string name;
    int x = 0, y = 0;
    SourceRef where;
};

struct MenuLine {
    EncodedLine text;  // at most MENU_LINE_CELLS bytes
    SourceRef where;
    EntryType type = ENTRY_NONE;
    std::string item;  // article or picture name
};

// menu.txt: one menu line per line but '#' comments; "|| article NAME" or
// "|| picture NAME" at the end of a line makes it an entry.
std::vector<MenuLine> parse_menu(std::string_view text, const std::string& file, ErrorList* errors = nullptr);

// MenuText: every line padded with spaces to 31 bytes, CR LF, one NUL at the end.
std::vector<uint8_t> menu_text_bytes(const std::vector<MenuLine>& lines);

// Where the top-left corner of a cell of a menu line is drawn, and whether the
// line is on a page at all (only whole pages of 40 lines are shown).
bool menu_cell_position(size_t line, size_t cell, size_t line_count, int& x, int& y);

// An article as the reader takes it: CR LF line ends and a closing 1Ah.
std::vector<uint8_t> encode_article(std::string_view text, const std::string& file, std::vector<CelUse>& cels,
                                    ErrorList* errors = nullptr);

struct MusicBox {
    std::vector<uint8_t> text;  // CR LF lines, NUL at the end
    std::array<uint8_t, MUSIC_BOX_LINES> rows{};
};

// music_box.txt: at most 20 lines; three consecutive lines ending in
// "|| choice" (first tune, second tune, no music).
MusicBox parse_music_box(std::string_view text, const std::string& file, std::vector<CelUse>& cels);

}  // namespace zo63
