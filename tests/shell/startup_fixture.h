#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/archive_fixture.h"
#include "issue/issue.h"
#include "packer/sources.h"
#include "platform/headless/headless_frontend.h"
#include "platform/machine.h"
#include "reader/reader.h"
#include "scenario/menu_scenario.h"

// The whole program on a headless machine, as main runs it: the packed
// fixture issue in a temporary folder, the program entry with an empty
// command tail, start_up until the process ends or the script is used up.
// Frames shot by the script are kept in memory; the machine and the reader
// stay for the test to inspect.
//
//   StartupRun run;
//   EXPECT_EQ(run.play("key n\nkey 1\nwait 600\nstate\nkey Esc\n"), 0);

namespace zo63::testing {

struct StartupOptions {
    bool mouse_installed = true;
    bool sound_card = false;
    bool screen_store_fails = false;
    uint32_t start_time_hundredths = 12 * 360000;
    std::optional<uint64_t> write_budget;  // bytes the disk takes before it is full
    int quit_after_state = -1;             // the window is closed at this state line (0-based)
};

StartupOptions sound_options(bool sound_card);

// What the display held at a `state` line.
struct Snapshot {
    VideoMode mode = VideoMode::text;
    std::vector<uint8_t> screen;  // 307,200 bytes in the 640x480 modes, the 4,000-byte page in text mode
    std::array<uint8_t, 768> dac{};
    int cursor_row = 0;
    MouseSpeed mouse_speed{};
    int mouse_x_max = 0, mouse_y_max = 0;
};

// The fixture issue's sources, and that issue packed (once per source set).
IssueSources startup_sources();
const std::pair<Issue, std::vector<uint8_t>>& packed_startup_issue();

class StartupRun {
public:
    explicit StartupRun(StartupOptions options = {});
    // Another issue (for instance the fixture with a long article).
    StartupRun(StartupOptions options, std::pair<Issue, std::vector<uint8_t>> issue);

    // Runs the program on the script; returns the exit code.
    int play(std::string_view script);

    std::vector<StateLine> states() const;
    std::optional<std::vector<uint8_t>> file(std::string_view name) const { return read_file(dir / name); }
    void put_file(std::string_view name, const std::vector<uint8_t>& bytes) { write_file(dir / name, bytes); }
    std::string console() const { return machine().console.transcript(); }

    Machine& machine() const { return *machine_; }
    Reader& reader() const { return *reader_; }
    HeadlessFrontend& frontend() const { return *frontend_; }

    TempDir dir;
    TempDir frames;
    std::map<std::string, Frame> shots;
    std::vector<std::string> complaints;
    std::vector<Snapshot> snapshots;  // one per state line
    // The mouse speed init_mouse found (the one shut_down must put back).
    MouseSpeed speed_before{};

private:
    Snapshot snapshot() const;

    StartupOptions options_;
    Issue issue_;
    std::ostringstream state_out_;
    std::ostringstream host_out_;
    std::unique_ptr<HeadlessFrontend> frontend_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<Reader> reader_;
};

// The characters in `count` cells of row `row` from `column` of a mode 12h
// screen, drawn in `colour` with the ROM font: each cell is matched against
// every glyph ('\0' for a cell that matches none).
std::string read_cells(const Vga& vga, int row, int column, size_t count, uint8_t colour);

}  // namespace zo63::testing
