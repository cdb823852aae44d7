/*
 * Builds the program's menu from a fixture issue and runs it on a headless machine, so tests can
 * inspect what it does. The constructor builds the issue and writes a carrier file into the
 * temporary folder: 1000 patterned bytes, then the archive bytes. play makes a fresh front end,
 * machine and reader, and installs a state provider that snapshots the screen and the DAC. It then
 * draws and stores the menu screen through show_menu and runs run_menu until a ProcessEnd carries
 * the exit code. Afterwards, states splits the captured state output into lines, and StateLine
 * finds members in each line by plain text search.
 */
#include "scenario/menu_scenario.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "display/geometry.h"
#include "drawing/cel_image.h"
#include "platform/headless/run_headless.h"
#include "reader/button_bar.h"
#include "reader/menu_loop.h"
#include "reader/pointer.h"

namespace zo63::testing {

namespace {

// The carrier's file name: the constructor writes this file into dir, and play passes the same
// name to the Reader.
constexpr const char* CARRIER = "ZO#63.EXE";

// Steps through the button bar's packed records, skipping each one by its cel_record_size, until
// it reaches the index of the button's normal look. The returned span starts at that record and
// runs to the end of the bar. For index 2, records 0 and 1 are skipped.
std::span<const uint8_t> normal_button_record(const Issue& issue, Button button) {
    std::span<const uint8_t> rest(issue.button_bar);
    for (size_t r = 0; r < button_record_index(button, ButtonLook::normal); ++r)
        rest = rest.subspan(cel_record_size(rest));
    return rest;
}

}  // namespace

// The needle includes the opening quote, so "entry" does not match inside "current_entry". An
// absent key gives -1. A member whose value is not a number, such as true, gives 0, because strtol
// returns 0 when it converts nothing.
long StateLine::at(std::string_view key) const {
    const std::string needle = "\"" + std::string(key) + "\":";
    const size_t pos = text.find(needle);
    if (pos == std::string::npos) return -1;
    return std::strtol(text.c_str() + pos + needle.size(), nullptr, 10);
}

// Returns the text from just after "view":" up to the next quote. When there is no view member it
// returns an empty string. When no closing quote follows, find gives npos and substr takes the
// rest of the line.
std::string StateLine::view() const {
    const std::string needle = "\"view\":\"";
    const size_t pos = text.find(needle);
    if (pos == std::string::npos) return {};
    const size_t from = pos + needle.size();
    return text.substr(from, text.find('"', from) - from);
}

MenuScenario::MenuScenario(const FixtureIssue& fixture, ScenarioOptions options)
    : fixture_(fixture), options_(options) {
    // build yields the issue and the archive bytes. The archive goes into the carrier behind 1000
    // patterned bytes, not at the start of the file.
    auto built = fixture_.build();
    issue_ = std::move(built.first);
    std::vector<uint8_t> carrier = patterned_bytes(1000, 7);
    carrier.insert(carrier.end(), built.second.begin(), built.second.end());
    write_file(dir / CARRIER, carrier);
}

// The screen start-up leaves for run_menu: the stored menu (background and
// the seven normal buttons) restored with its palette, the mouse set up.
void MenuScenario::show_menu() {
    Reader& r = *reader_;
    // Card 0 is selected and the video mode set before anything is drawn into VGA memory.
    r.display.select_card(0);
    r.display.set_video_mode();
    // The background is computed pixel by pixel from fixture_background_pixel, placed through
    // linear_address.
    background_.assign(SCREEN_BYTES, 0);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            background_[linear_address(x, y)] = fixture_background_pixel(x, y);
    // Inside the store callback, the background is copied into VGA memory and every button from
    // BUTTON_PREV to BUTTON_COLOR is drawn in its normal look at BUTTON_TOP. The finished screen
    // is then copied back, so background_ (and stored_menu) holds the background with the buttons.
    r.store.store_menu_screen([&] {
        uint8_t* memory = machine_->vga.memory();
        std::copy(background_.begin(), background_.end(), memory);
        for (int b = BUTTON_PREV; b <= BUTTON_COLOR; ++b) {
            const auto button = static_cast<Button>(b);
            draw_button_image(r.display, normal_button_record(issue_, button), button_left_x(button),
                              BUTTON_TOP);
        }
        std::copy(memory, memory + SCREEN_BYTES, background_.begin());
    });
    r.display.screen_off();
    // The screen is switched off before the stored menu is restored with the issue's menu palette.
    r.store.restore_menu_screen(issue_.menu_palette);
    init_mouse(r);
    // The music flag comes from the scenario options, not from any configuration file.
    r.music.music_enabled = options_.music_enabled;
}

int MenuScenario::play(std::string_view script) {
    // The first command would run at the first poll, inside the set-up; the
    // script starts once the menu has drawn its first frames.
    Script parsed = parse_script("wait 3\n" + std::string(script));
    // A script that fails to parse returns HEADLESS_BAD_SCRIPT before any machine or reader is
    // built.
    if (!parsed.ok()) return HEADLESS_BAD_SCRIPT;
    // The front end writes frames into the frames folder and its state lines into state_out_.
    frontend_ = std::make_unique<HeadlessFrontend>(std::move(parsed), frames.path(), &state_out_);
    MachineOptions machine_options;
    machine_options.current_directory = dir.path();
    machine_options.console_out = &host_out_;
    machine_options.mouse_installed = options_.mouse_installed;
    // The old reader is destroyed before the machine it was built on is replaced.
    reader_.reset();
    machine_ = std::make_unique<Machine>(*frontend_, machine_options);
    reader_ = std::make_unique<Reader>(*machine_, issue_, ReaderOptions{CARRIER, nullptr});
    // Each state request pushes one screen and one DAC before returning the reader's members, so
    // state_screens and state_dacs follow the state lines in order.
    machine_->set_state_provider([this] {
        state_screens.push_back(screen());
        state_dacs.push_back(machine_->vga.dac());
        return reader_->state_members();
    });
    // The program ends by throwing ProcessEnd, and its code becomes the result: 0 after Esc in the
    // tests, 3 once the script is used up. If run_menu returns normally, the result is -1.
    try {
        show_menu();
        run_menu(*reader_);
    } catch (const ProcessEnd& end) {
        return end.code;
    }
    return -1;
}

// Only non-empty lines of the captured state output become StateLines.
std::vector<StateLine> MenuScenario::states() const {
    std::vector<StateLine> lines;
    std::istringstream in(state_out_.str());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back({line});
    return lines;
}

// With no state lines the result is an empty StateLine, whose at gives -1 and whose view gives an
// empty string.
StateLine MenuScenario::last_state() const {
    const std::vector<StateLine> lines = states();
    return lines.empty() ? StateLine{} : lines.back();
}

// Reads straight from the machine's VGA memory, so play must have run first.
uint8_t MenuScenario::pixel(int x, int y) const {
    return machine_->vga.memory()[linear_address(x, y)];
}

std::vector<uint8_t> MenuScenario::screen() const {
    const uint8_t* memory = machine_->vga.memory();
    return {memory, memory + SCREEN_BYTES};
}

std::optional<std::vector<uint8_t>> MenuScenario::file(std::string_view name) const {
    return read_file(dir / name);
}

// Frame files are named after the shot, with ".png" added, inside the frames folder.
std::filesystem::path MenuScenario::frame_path(std::string_view name) const {
    return frames / (std::string(name) + ".png");
}

// Copies width bytes from each row, y through y + height - 1, starting at column x. A 3 by 2
// rectangle at (10, 5) gives 6 bytes: columns 10 to 12 of row 5, then of row 6.
std::vector<uint8_t> screen_rect(const std::vector<uint8_t>& screen, int x, int y, int width, int height) {
    std::vector<uint8_t> out;
    for (int row = y; row < y + height; ++row) {
        const auto from = screen.begin() + linear_address(x, row);
        out.insert(out.end(), from, from + width);
    }
    return out;
}

}  // namespace zo63::testing
