#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/archive_fixture.h"
#include "issue/issue.h"
#include "platform/machine.h"
#include "platform/virtual_frontend.h"
#include "reader/reader.h"

// A small issue and a reader over it, all in memory and a temporary folder,
// for the tests of the reader's screens:
//
//   ReaderFixture f(FixtureIssue::standard());
//   f.show_menu();                        // the menu screen as run_menu finds it
//   f.move(300, 200); poll_menu_pointer(f.reader);
//   EXPECT_EQ(f.pixel(10, 100), ...);

namespace zo63 {
struct IssueSources;
}

namespace zo63::testing {

// Items the standard contents open (indexes into FixtureIssue::items).
enum FixtureItem : int {
    ITEM_LONG_ARTICLE = 0,  // 973 lines: 49 pages of 20
    ITEM_ARTICLE = 1,       // 30 lines, a heading, an emphasis and a DOT picture
    ITEM_PICTURE_LOW = 2,   // 320x200 PCX
    ITEM_PICTURE = 3,       // 640x480 PCX
};

// Colours of the fixture's drawings (menu palette indexes). The background
// uses 16..31 only, so it never holds a text, shadow, bar or pointer colour.
inline constexpr uint8_t FIXTURE_BACKGROUND_FIRST = 16;
inline constexpr uint8_t FIXTURE_BUTTON_COLOUR = 0x90;  // record r is filled with 0x90 + r
inline constexpr uint8_t FIXTURE_DOT_COLOUR = 0x09;     // the DOT picture (8x6, corners transparent)
inline constexpr uint8_t FIXTURE_BOX_COLOUR = 0x21;     // the BOX picture (40x30, opaque)
inline constexpr std::string_view FIXTURE_TRAILING_TEXT = "Trailing";

// Pointer image k: colours FIXTURE_POINTER_COLOURS[k][0..1], transparent
// where (row * 16 + column) % 5 == 0.
inline constexpr uint8_t FIXTURE_POINTER_COLOURS[4][2] = {
    {0xC5, 0xFE}, {0xC1, 0xC2}, {0xD1, 0xD2}, {0x06, 0xE1}};
uint8_t fixture_pointer_pixel(int image, int row, int column);

// A menu line's 31 bytes: the text padded with spaces (markers count as bytes).
std::string menu_line(std::string_view text);

// The description of an issue; ReaderFixture packs it into an archive.
class FixtureIssue {
public:
    // `pages` whole pages and `extra_lines` lines after them. Every column:
    // row 0 blank, row 1 a separator (C4h), row 2 the heading "\xABColumn NN",
    // row 3 a separator, rows 4..18 entries "Entry NNN" (rows 6, 9, 12, 15, 18
    // pictures: row 6 the 320x200 one, the others 640x480; the rest articles,
    // line 4 the long one), row 19 blank. Page 0 row 0 of the left column is
    // the picture line "\xFDBOX.CEL". The extra lines read "Trailing NNN" and
    // have type 1, although no page shows them.
    static FixtureIssue standard(int pages = 12, int extra_lines = 12);
    // An issue made by the packer from its sources.
    static FixtureIssue packed(const IssueSources& sources);

    // Makes the contents `count` lines long (new lines blank).
    FixtureIssue& resize(size_t count);
    // Replaces line n (padded to 31 bytes) and what it opens.
    FixtureIssue& set_line(size_t n, std::string_view text, EntryType type = ENTRY_NONE, int item = -1);
    int add_item(std::vector<uint8_t> bytes);
    // A CEL picture in the directory (base name of up to 8 characters).
    FixtureIssue& add_cel(std::string_view name, int width, int height, std::vector<uint8_t> pixels);

    std::vector<std::string> lines;  // 31 bytes each
    std::vector<uint8_t> types;      // one per line
    std::vector<int> item_of_line;   // index into items, -1 for none
    std::vector<std::vector<uint8_t>> items;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cels;  // name, CEL record

    // The issue and its archive (laid out anew on every call unless packed).
    std::pair<Issue, std::vector<uint8_t>> build() const;

private:
    std::optional<std::pair<Issue, std::vector<uint8_t>>> packed_;
};

struct FixtureOptions {
    bool mouse_installed = true;
    bool screen_store_fails = false;
};

// A reader on a machine with virtual time, working in a temporary folder that
// holds the carrier "ZO#63.EXE" (a load module, then the archive).
class ReaderFixture {
public:
    explicit ReaderFixture(const FixtureIssue& fixture = FixtureIssue::standard(),
                           FixtureOptions options = {});

    // The menu screen as start-up leaves it for run_menu: the 640x480 mode,
    // the menu palette, the background with the seven buttons stored and
    // restored, the mouse initialised and the page table built.
    void show_menu();

    // Pointer and buttons as the user moves them (screen pixels).
    void move(int x, int y);
    void press(uint16_t buttons);
    void release() { press(0); }
    // Lets go of the mouse buttons once `polls` more polls have been made.
    void release_after_polls(int polls);
    // Runs at every poll of the machine (input scripted by the test).
    void on_poll(std::function<void(Machine&)> hook);

    uint8_t pixel(int x, int y) const;
    std::vector<uint8_t> screen() const;  // the 307,200 visible bytes
    // Bytes of the stored menu background at (x, y).
    uint8_t background(int x, int y) const;
    // Positions where two screens differ, as y * 640 + x.
    static std::vector<uint32_t> differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

    TempDir dir;
    VirtualFrontend frontend;
    std::ostringstream host_out;
    Machine machine;
    Issue issue;
    std::vector<uint8_t> archive;
    std::vector<std::string> complaints;
    Reader reader;

private:
    std::vector<uint8_t> background_;
    std::function<void(Machine&)> hook_;
    int release_in_ = -1;
};

// The menu background: a chequer of colours 16..31 in 40-pixel squares.
uint8_t fixture_background_pixel(int x, int y);

}  // namespace zo63::testing
