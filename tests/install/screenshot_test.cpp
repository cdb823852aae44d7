#include "platform/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/headless/run_headless.h"
#include "platform/machine.h"
#include "platform/png_frame.h"
#include "platform/virtual_frontend.h"
#include "support/temp_dir.h"

namespace zo63 {
namespace {

namespace fs = std::filesystem;

using zo63::testing::TempDir;

std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void touch(const fs::path& path) {
    std::ofstream(path) << "x";
}

// Mode 13h with a diagonal of colour 5 set to pure red, so a shot is easy to check.
void paint_320x200(Machine& machine) {
    machine.vga.bios_set_mode(0x13);
    const uint8_t red[3] = {63, 0, 0};
    machine.vga.dac_write(5, 1, red);
    for (int i = 0; i < 200; ++i) machine.vga.window()[i * 320 + i] = 5;
}

struct Bench {
    TempDir dir;
    VirtualFrontend frontend;
    Machine machine{frontend, [this] {
                        MachineOptions o;
                        o.current_directory = dir.path();
                        o.sound_card = false;
                        return o;
                    }()};
};

TEST(Screenshot, NamesCountFromZeroWithThreeDigits) {
    EXPECT_EQ(screenshot_name(0), "ZO63_000.PNG");
    EXPECT_EQ(screenshot_name(7), "ZO63_007.PNG");
    EXPECT_EQ(screenshot_name(999), "ZO63_999.PNG");
}

TEST(Screenshot, WritesWhatTheDisplayShowsPixelForPixel) {
    Bench b;
    paint_320x200(b.machine);
    auto name = take_screenshot(b.machine, 0);
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "ZO63_000.PNG");
    Frame expected;
    b.machine.vga.render(expected);
    auto shot = read_png(b.dir.path() / *name);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 320);
    EXPECT_EQ(shot->height, 200);
    EXPECT_EQ(shot->pixels, expected.pixels);
    EXPECT_EQ(shot->pixels[10 * 320 + 10], 0xFF0000u);
}

// Each mode shows its own frame size; the shot takes it as it is.
TEST(Screenshot, KeepsTheFrameSizeOfEachMode) {
    struct Case {
        uint8_t mode;
        int width, height;
    };
    for (const Case& c : {Case{0x03, 640, 400}, Case{0x12, 640, 480}, Case{0x13, 320, 200}}) {
        Bench b;
        b.machine.vga.bios_set_mode(c.mode);
        auto name = take_screenshot(b.machine, 0);
        ASSERT_TRUE(name) << int(c.mode);
        auto shot = read_png(b.dir.path() / *name);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width, c.width) << int(c.mode);
        EXPECT_EQ(shot->height, c.height) << int(c.mode);
    }
}

// The next free number, with names in any case counting as taken (DOS names).
TEST(Screenshot, TakesTheLowestFreeNumber) {
    struct Case {
        std::vector<std::string> present;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "ZO63_000.PNG"},
        {{"ZO63_000.PNG"}, "ZO63_001.PNG"},
        {{"ZO63_000.PNG", "zo63_001.png"}, "ZO63_002.PNG"},
        {{"ZO63_000.PNG", "ZO63_002.PNG"}, "ZO63_001.PNG"},
        {{"ZO63_001.PNG", "OTHER.PNG"}, "ZO63_000.PNG"},
    };
    for (const Case& c : cases) {
        Bench b;
        for (const auto& name : c.present) touch(b.dir.path() / name);
        auto name = take_screenshot(b.machine, 0);
        ASSERT_TRUE(name);
        EXPECT_EQ(*name, c.expected);
        for (const auto& old : c.present)
            EXPECT_EQ(fs::file_size(b.dir.path() / old), 1u) << old;  // untouched
    }
}

// Any entry holds a number: a folder, a link (even a dangling one), in any case.
TEST(Screenshot, NumbersHeldByAnyEntryAreSkipped) {
    Bench b;
    fs::create_directory(b.dir.path() / "ZO63_000.PNG");
    fs::create_symlink(b.dir.path() / "nowhere", b.dir.path() / "ZO63_001.PNG");
    fs::create_directory(b.dir.path() / "zo63_002.png");
    EXPECT_EQ(take_screenshot(b.machine, 0), "ZO63_003.PNG");
    EXPECT_EQ(take_screenshot(b.machine, 0), "ZO63_004.PNG");  // and the next one goes on
    EXPECT_TRUE(fs::is_directory(b.dir.path() / "ZO63_000.PNG"));
    EXPECT_FALSE(fs::exists(b.dir.path() / "nowhere"));
}

TEST(Screenshot, FullDiskLeavesNoFileAndReportsIt) {
    Bench b;
    paint_320x200(b.machine);
    b.machine.files.set_write_budget(100);
    std::string error;
    EXPECT_FALSE(take_screenshot(b.machine, 0, &error));
    EXPECT_EQ(error, "cannot write ZO63_000.PNG: the disk is full");
    EXPECT_TRUE(files_in(b.dir.path()).empty());
    b.machine.files.set_write_budget(std::nullopt);
    EXPECT_EQ(take_screenshot(b.machine, 0), "ZO63_000.PNG");  // the number was not used up
}

TEST(Screenshot, EveryNumberTakenWritesNothing) {
    Bench b;
    for (int n = 0; n < SCREENSHOT_LIMIT; ++n) touch(b.dir.path() / screenshot_name(n));
    std::string error;
    EXPECT_FALSE(take_screenshot(b.machine, 0, &error));
    EXPECT_NE(error.find("ZO63_999.PNG"), std::string::npos);
    EXPECT_EQ(files_in(b.dir.path()).size(), size_t(SCREENSHOT_LIMIT));
}

// Only F12 is taken by the machine; every other key reaches the BIOS buffer.
TEST(Screenshot, HostKeyTakesF12BeforeTheKeyboardBuffer) {
    Bench b;
    host_key(b.machine, Key{'a', 0x1E}, 0);
    host_key(b.machine, SCREENSHOT_KEY, 0);
    host_key(b.machine, Key{0, scan::F11}, 0);
    EXPECT_EQ(b.machine.keyboard.size(), 2u);
    EXPECT_EQ(b.machine.keyboard.take_key(), (Key{'a', 0x1E}));
    EXPECT_EQ(b.machine.keyboard.take_key(), (Key{0, scan::F11}));
    EXPECT_EQ(files_in(b.dir.path()), std::vector<std::string>{"ZO63_000.PNG"});
}

// The script's `key F12` shoots the display at that moment and the program
// never sees the key: its own keys arrive as if F12 had not been pressed.
TEST(Screenshot, ScriptKeyF12ShootsAndTheProgramSeesOnlyItsKeys) {
    TempDir dir;
    std::ostringstream states;
    HeadlessOptions o;
    o.script_text = "key F12\nkey x\nkey F12\nkey F12\nkey y\n";
    o.frames_dir = dir.path();
    o.state_out = &states;
    o.machine.current_directory = dir.path();
    o.machine.sound_card = false;
    std::string seen;
    Frame shown;
    const int code = run_headless(o, [&](Machine& machine) {
        paint_320x200(machine);
        machine.vga.render(shown);
        for (;;) {
            if (machine.key_waiting()) seen += static_cast<char>(machine.read_key().ascii);
            machine.wait_retrace();
        }
    });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(seen, "xy");
    EXPECT_EQ(files_in(dir.path()),
              (std::vector<std::string>{"ZO63_000.PNG", "ZO63_001.PNG", "ZO63_002.PNG"}));
    for (const auto& name : files_in(dir.path())) {
        auto shot = read_png(dir.path() / name);
        ASSERT_TRUE(shot) << name;
        EXPECT_EQ(shot->pixels, shown.pixels) << name;
    }
}

}  // namespace
}  // namespace zo63
