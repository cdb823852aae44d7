#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/archive.h"
#include "content/article.h"
#include "display/display_driver.h"
#include "display/screen_store.h"
#include "drawing/cel_stream.h"
#include "drawing/pcx_decoder.h"
#include "issue/issue.h"
#include "music/music.h"
#include "platform/machine.h"

// The reader: one object that owns every subsystem of one run and the state
// the screens share. The menu, the viewers and the shell are functions over
// this context; they call each other as nested screens.

namespace zo63 {

// The screen the user is on, for the headless state line.
enum class View { setup, intro, menu, save, article, picture, music, hidden };
std::string_view view_name(View view);
// What the mouse wheel stands for on each screen: pages in an article (Left,
// Right), the selection in the menu, save mode and the music box (Up, Down);
// nothing elsewhere.
WheelKeys wheel_keys(View view);

// The menu screen and its loop.
struct MenuState {
    uint8_t current_page = 0;
    uint8_t last_page = 0;
    uint16_t current_entry = 0;
    uint16_t highlight_column = 10;  // the bar's left x: 10 left column, 320 right column
    uint8_t text_colour = 4;
    uint8_t colour_scheme = 1;
    std::vector<uint32_t> column_starts;             // offset in MenuText of every complete column
    std::array<uint8_t, 300 * 14> highlight_save{};  // the screen under the highlight bar
    // Where show_highlight last put the bar (x in highlight_column); before
    // the first bar there is nothing for hide_highlight to put back.
    bool highlight_shown = false;
    int highlight_y = 0;
    // CEL names already reported as missing or damaged, so that a page drawn
    // again does not repeat the complaint.
    std::set<std::string> reported_cels;
};

// The program's own mouse pointer.
struct PointerState {
    uint8_t mouse_present = 0;
    MouseSpeed saved_mouse_speed{};
    int pointer_x = 0;
    int pointer_y = 0;
    std::optional<uint32_t> pointer_drawn_at;  // y * 640 + x of the drawn pointer
    uint32_t pointer_next_at = 0;
    std::array<uint8_t, 256> save_under{};
};

// The article viewer's page and the flag the hidden screen reads.
struct ArticleView {
    uint8_t article_page = 0;
    uint8_t in_article = 0;
};

struct ReaderOptions {
    std::string carrier_path;  // file whose tail holds the archive
    ErrorReport report;        // complaints (standard error in the program)
    bool screen_store_fails = false;
    uint32_t carrier_tail = 0;  // bytes behind the archive's end in the carrier
};

class Reader {
public:
    Reader(Machine& machine, const Issue& issue, ReaderOptions options);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    Machine& machine;
    const Issue& issue;
    DisplayDriver display;
    ScreenStore store;
    ContentArchive archive;
    ArticleBuffer article_buffer;
    PcxDecoder pcx;
    CelStream cel;

    MenuState menu;
    PointerState pointer;
    ArticleView article;
    MusicState music;
    View view = View::setup;

    // Complaints about the run (a missing CEL, a file that could not be written).
    void report(std::string_view message) const;

    // The reader's members of the headless state line, as JSON members
    // without the surrounding braces.
    std::string state_members() const;

private:
    ErrorReport report_;
};

}  // namespace zo63
