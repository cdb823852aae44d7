/*
 * Builds the harness that runs the whole program headless on a packed fixture issue. The fixture
 * sources gain two patterned intro pictures and a long article, are packed once per process, and
 * the archive is written behind filler bytes as the carrier file in a temporary folder. play
 * parses the script, builds the frontend, then the machine, then the reader, and runs
 * program_entry until a ProcessEnd carries the exit code out. Each state request records a display
 * snapshot and can ask the machine to quit. read_cells turns the mode 12h planes back into
 * characters using the ROM font.
 */
#include "shell/startup_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fonts/fonts.h"
#include "packer/fixture.h"
#include "packer/packer.h"
#include "packer/png_io.h"
#include "platform/headless/run_headless.h"
#include "shell/entry.h"
#include "shell/start_up.h"

namespace zo63::testing {

namespace {

// The carrier is written under this name, and the reader is given the same name, so it looks for
// the archive in that file.
constexpr const char* CARRIER = "ZO#63.EXE";

std::pair<Issue, std::vector<uint8_t>> pack(const IssueSources& sources) {
    PackedIssue packed = pack_issue(sources, PackOptions{1});
    return {std::move(packed.issue), std::move(packed.archive)};
}

// The colour of pixel (x, y) in mode 12h: one bit from each plane.
uint8_t planar_pixel(const Vga& vga, int x, int y) {
    // Each plane row is 80 bytes of 8 pixels: for x=13, y=2 the byte is 2*80+1=161 and the bit is
    // 7-5=2.
    const size_t at = static_cast<size_t>(y) * 80 + static_cast<size_t>(x) / 8;
    const int bit = 7 - x % 8;
    uint8_t colour = 0;
    // Plane k supplies bit k, so the four planes give a colour from 0 to 15.
    for (int k = 0; k < 4; ++k) colour |= static_cast<uint8_t>((vga.plane(k)[at] >> bit & 1) << k);
    return colour;
}

// A 640x480 picture of diagonal bands and a frame, different for each seed.
std::vector<uint8_t> patterned_picture(int seed) {
    std::vector<uint8_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The 8-pixel border uses index 255. Inside it the index runs from 32 to 127 in bands
            // 32 pixels wide that slant with seed*y: for seed 1, x=40, y=8 it is 32+(48/32+16)%96
            // = 49.
            const bool frame = x < 8 || y < 8 || x >= 632 || y >= 472;
            pixels[static_cast<size_t>(y) * 640 + x] =
                frame ? 255 : static_cast<uint8_t>(32 + ((x + seed * y) / 32 + seed * 16) % 96);
        }
    return write_indexed_png(640, 480, pixels, fixture_palette(), false);
}

// The article of 130 numbered lines: pages 0 to 6.
std::string long_article() {
    std::string text = "{H}Long article{N}\n";
    for (int line = 1; line < 130; ++line) text += "Line " + std::to_string(line) + " of the long article\n";
    return text;
}

}  // namespace

StartupOptions sound_options(bool sound_card) {
    StartupOptions options;
    options.sound_card = sound_card;
    return options;
}

IssueSources startup_sources() {
    IssueSources sources = fixture_issue_sources();
    sources.put("intro1.png", patterned_picture(1));
    sources.put("intro2.png", patterned_picture(3));
    sources.put_text("articles/first.txt", long_article());
    return sources;
}

const std::pair<Issue, std::vector<uint8_t>>& packed_startup_issue() {
    // A function-local static, so the issue is packed on the first call only and every default
    // StartupRun shares that result.
    static const auto packed = pack(startup_sources());
    return packed;
}

StartupRun::StartupRun(StartupOptions options) : StartupRun(options, packed_startup_issue()) {}

StartupRun::StartupRun(StartupOptions options, std::pair<Issue, std::vector<uint8_t>> issue)
    : options_(options), issue_(std::move(issue.first)) {
    // The 1000 filler bytes in front mean the reader has to find an archive that follows another
    // load module.
    std::vector<uint8_t> carrier = patterned_bytes(1000, 7);
    carrier.insert(carrier.end(), issue.second.begin(), issue.second.end());
    write_file(dir / CARRIER, carrier);
}

int StartupRun::play(std::string_view script) {
    Script parsed = parse_script(script);
    // A script that does not parse ends the run before anything is built.
    if (!parsed.ok()) return HEADLESS_BAD_SCRIPT;
    // State lines are written to state_out_, which states() splits later.
    frontend_ = std::make_unique<HeadlessFrontend>(std::move(parsed), frames.path(), &state_out_);
    frontend_->set_shot_hook([this](const std::string& name, const Frame& frame) { shots[name] = frame; });
    MachineOptions machine_options;
    machine_options.current_directory = dir.path();
    machine_options.console_out = &host_out_;
    machine_options.mouse_installed = options_.mouse_installed;
    machine_options.sound_card = options_.sound_card;
    machine_options.start_time_hundredths = options_.start_time_hundredths;
    // The reader is built on *machine_, so the old reader is destroyed before machine_ is
    // replaced.
    reader_.reset();
    machine_ = std::make_unique<Machine>(*frontend_, machine_options);
    // Read before start_up runs, so expect_shut_down can compare against what the driver had.
    speed_before = machine_->mouse.speed();
    ReaderOptions reader_options{CARRIER, [this](std::string_view m) { complaints.emplace_back(m); },
                                 options_.screen_store_fails};
    reader_ = std::make_unique<Reader>(*machine_, issue_, std::move(reader_options));
    // The write budget is set only when one was given; otherwise the machine keeps its own.
    if (options_.write_budget) machine_->files.set_write_budget(options_.write_budget);
    // The snapshot is taken before the count is checked: with quit_after_state 0 the first state
    // line requests the quit, and the default of -1 never matches because the count is at least 1.
    machine_->set_state_provider([this] {
        snapshots.push_back(snapshot());
        if (static_cast<int>(snapshots.size()) == options_.quit_after_state + 1) machine_->request_quit();
        return reader_->state_members();
    });
    try {
        // The program ends by throwing ProcessEnd, so -1 is returned only when program_entry
        // returns normally.
        program_entry(reader_->archive, "", [this] { start_up(*reader_); });
    } catch (const ProcessEnd& end) {
        return end.code;
    }
    return -1;
}

Snapshot StartupRun::snapshot() const {
    const Vga& vga = machine_->vga;
    const MouseDriver& mouse = machine_->mouse;
    Snapshot shot{vga.mode(), {}, vga.dac(), vga.cursor_row(), mouse.speed(), mouse.x_max(), mouse.y_max()};
    // Text mode copies the text page of TEXT_PAGE_SIZE bytes; every other mode copies 640*480
    // bytes of video memory.
    const uint8_t* bytes = vga.mode() == VideoMode::text ? vga.text_page() : vga.memory();
    shot.screen.assign(bytes, bytes + (vga.mode() == VideoMode::text ? Vga::TEXT_PAGE_SIZE : 640 * 480));
    return shot;
}

std::vector<StateLine> StartupRun::states() const {
    std::vector<StateLine> lines;
    // Blank lines are skipped, so each StateLine holds one nonempty output line.
    std::istringstream in(state_out_.str());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back({line});
    return lines;
}

std::string read_cells(const Vga& vga, int row, int column, size_t count, uint8_t colour) {
    const FontTable& font = rom_font_8x16();
    std::string text;
    for (size_t cell = 0; cell < count; ++cell) {
        // A cell is 8 pixels wide and 16 high, so row r starts at y=16r.
        const int x0 = (column + static_cast<int>(cell)) * 8;
        std::array<uint8_t, 16> rows{};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                if (planar_pixel(vga, x0 + x, row * 16 + y) == colour)
                    rows[y] |= static_cast<uint8_t>(0x80 >> x);
        char found = '\0';
        // A blank cell is a space and needs no search. Otherwise codes are scanned from 255 down
        // and each match overwrites found, so the lowest matching code wins, and a cell with no
        // match stays '\0'.
        if (rows == std::array<uint8_t, 16>{}) found = ' ';
        for (int ch = 255; ch >= 0 && found != ' '; --ch)
            if (std::memcmp(font.data() + ch * 16, rows.data(), 16) == 0) found = static_cast<char>(ch);
        text += found;
    }
    return text;
}

}  // namespace zo63::testing
