#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/archive_fixture.h"
#include "issue/issue.h"
#include "platform/headless/headless_frontend.h"
#include "platform/machine.h"
#include "reader/reader.h"
#include "reader/reader_fixture.h"

// The menu run as the program runs it: a fixture issue in a temporary folder,
// the headless front end playing a script, the stored menu screen restored,
// then run_menu until the program ends (Esc, DOS, a closed window) or the
// script is used up (exit code 3). The machine and the reader stay for the
// test to inspect afterwards.
//
//   MenuScenario run;
//   EXPECT_EQ(run.play("key Down\nstate\nkey Esc\n"), 0);
//   EXPECT_EQ(run.states().back().at("current_entry"), 5);

namespace zo63::testing {

// One state line: its numeric members and the view.
struct StateLine {
    std::string text;
    long at(std::string_view key) const;
    std::string view() const;
};

struct ScenarioOptions {
    bool mouse_installed = true;
    uint8_t music_enabled = 0;
};

class MenuScenario {
public:
    explicit MenuScenario(const FixtureIssue& fixture = FixtureIssue::standard(),
                          ScenarioOptions options = {});

    // Runs the menu on the script; returns the exit code.
    int play(std::string_view script);

    std::vector<StateLine> states() const;
    StateLine last_state() const;
    Reader& reader() { return *reader_; }
    Machine& machine() { return *machine_; }
    HeadlessFrontend& frontend() { return *frontend_; }

    uint8_t pixel(int x, int y) const;
    std::vector<uint8_t> screen() const;  // the 307,200 bytes of the 640x480 screen
    std::vector<uint8_t> stored_menu() const { return background_; }  // background with buttons
    std::optional<std::vector<uint8_t>> file(std::string_view name) const;
    std::filesystem::path frame_path(std::string_view name) const;
    // The bytes of an item of the fixture as the archive holds it unpacked.
    const std::vector<uint8_t>& item(int index) const { return fixture_.items.at(size_t(index)); }

    // The screen and the DAC at each `state` line, in order.
    std::vector<std::vector<uint8_t>> state_screens;
    std::vector<std::array<uint8_t, 768>> state_dacs;

    TempDir dir;
    TempDir frames;

private:
    void show_menu();

    FixtureIssue fixture_;
    ScenarioOptions options_;
    Issue issue_;
    std::vector<uint8_t> background_;
    std::ostringstream state_out_;
    std::ostringstream host_out_;
    std::unique_ptr<HeadlessFrontend> frontend_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<Reader> reader_;
};

// Pixels of the screen inside a rectangle, row by row.
std::vector<uint8_t> screen_rect(const std::vector<uint8_t>& screen, int x, int y, int width, int height);

}  // namespace zo63::testing
