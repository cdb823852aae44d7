/*
 * Tests the headless runner, which drives a Machine from a text script. Each script command takes
 * one tick, and a tick is one retrace. "wait n" holds the following commands back for n ticks. Key
 * and mouse commands feed input. "shot" writes a PNG into the frames folder, and "state" writes
 * one JSON line to the state stream. run_script points the frames folder, the state stream and the
 * machine's current directory at one place, then calls run_headless. Once the script is used up,
 * the next poll ends the run with code 3.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/headless/headless_frontend.h"
#include "platform/headless/run_headless.h"
#include "platform/png_frame.h"
#include "support/temp_dir.h"

namespace zo63 {
namespace {

namespace fs = std::filesystem;

using zo63::testing::TempDir;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, which
// the callers treat as a missing shot.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// code stays -1 unless run_headless returns, so a run that never finished is easy to tell apart.
struct ScriptRun {
    int code = -1;
    std::string states;
};

ScriptRun run_script(const std::string& script, const fs::path& frames,
                     const std::function<void(Machine&)>& program) {
    std::ostringstream states;
    HeadlessOptions o;
    o.script_text = script;
    o.frames_dir = frames;
    o.state_out = &states;
    o.machine.current_directory = frames;
    ScriptRun r;
    r.code = run_headless(o, program);
    r.states = states.str();
    return r;
}

// A keyboard loop in the manner of the reader: check for a key once a frame.
struct KeyLog {
    // Pairs of (tick the key was seen, ASCII byte).
    std::vector<std::pair<uint64_t, uint8_t>> keys;
};

TEST(Headless, CommandsRunOnePerTickAndWaitHoldsThemBack) {
    // Trace: "key a" runs on tick 0, "wait 5" takes ticks 1 to 5, "key b" runs on tick 6 and "key
    // c" on tick 7, and tick 8 finds the script empty.
    Script script = parse_script("key a\nwait 5\nkey b\nkey c\n");
    HeadlessFrontend frontend(script, fs::temp_directory_path());
    Machine machine(frontend);
    KeyLog log;
    try {
        for (;;) {
            // The key is checked before wait_retrace, so a key the script delivers on tick n is
            // logged with n.
            if (machine.key_waiting()) log.keys.emplace_back(frontend.ticks(), machine.read_key().ascii);
            machine.wait_retrace();
        }
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 3);
    }
    std::vector<std::pair<uint64_t, uint8_t>> expected = {{0, 'a'}, {6, 'b'}, {7, 'c'}};
    EXPECT_EQ(log.keys, expected);
    EXPECT_EQ(frontend.ticks(), 8u);
}

TEST(Headless, PollsWithoutRetracesForceTicksSoBlockingReadsProgress) {
    Script script = parse_script("wait 3\nkey x\n");
    HeadlessFrontend frontend(script, fs::temp_directory_path());
    Machine machine(frontend);
    // read_char blocks and polls without retracing; the frontend still advances ticks, so "wait 3"
    // runs out and 'x' arrives on tick 3.
    EXPECT_EQ(machine.read_char(), 'x');
    EXPECT_EQ(frontend.ticks(), 3u);
    // 3 ticks of 1/60 s is 0.05 s, which is 5 hundredths.
    EXPECT_EQ(machine.get_time().hundredths, 5);  // 3/60 s after the start
    try {
        machine.read_char();
        FAIL() << "the used-up script should end the run";
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 3);
    }
    EXPECT_EQ(frontend.ticks(), 4u);
}

TEST(Headless, ClickPressesForOneTickAtTwiceTheScreenPosition) {
    // The mouse range is twice the 640x480 screen, so script positions are doubled: 10 20 reads as
    // 20 40, and 624 464 reads as 1248 928. Buttons are left+right=3, then middle=4.
    Script script = parse_script("click left+right 10 20\nwait 2\nmove 624 464\npress middle\nrelease\n");
    HeadlessFrontend frontend(script, fs::temp_directory_path());
    Machine machine(frontend);
    machine.mouse.reset();
    machine.mouse.set_x_range(0, 1248);
    machine.mouse.set_y_range(0, 928);
    std::vector<std::tuple<uint64_t, uint16_t, int, int>> seen;
    try {
        for (;;) {
            MouseState m = machine.read_mouse();
            seen.emplace_back(frontend.ticks(), m.buttons, m.x, m.y);
            machine.wait_retrace();
        }
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 3);
    }
    // The click holds on tick 0 only. "wait 2" fills ticks 1 and 2, the move lands on tick 3, the
    // press on tick 4 and the release on tick 5.
    std::vector<std::tuple<uint64_t, uint16_t, int, int>> expected = {{0, 3, 20, 40},    {1, 0, 20, 40},
                                                                      {2, 0, 20, 40},    {3, 0, 1248, 928},
                                                                      {4, 4, 1248, 928}, {5, 0, 1248, 928}};
    EXPECT_EQ(seen, expected);
}

TEST(Headless, EmptyScriptEndsAtTheFirstPoll) {
    TempDir dir;
    bool after = false;
    // The only line is a comment, so there are no commands and the poll inside key_waiting ends
    // the run before the flag is set.
    ScriptRun r = run_script("# nothing\n", dir.path(), [&](Machine& m) {
        m.key_waiting();
        after = true;
    });
    EXPECT_EQ(r.code, 3);
    EXPECT_FALSE(after);
}

TEST(Headless, ProgramsOwnEndAndReturnGiveTheirCodes) {
    TempDir dir;
    // A ProcessEnd thrown by the program passes its code through, and a program that returns gives
    // 0. Neither program polls, so the unused "wait 1" never ends them.
    EXPECT_EQ(run_script("wait 1\n", dir.path(), [](Machine&) { throw ProcessEnd{5}; }).code, 5);
    EXPECT_EQ(run_script("wait 1\n", dir.path(), [](Machine&) {}).code, 0);
}

TEST(Headless, BadScriptIsReportedWithoutRunning) {
    TempDir dir;
    bool ran = false;
    ::testing::internal::CaptureStderr();
    // "fly" is not a command; the error names its line and the program is not started.
    EXPECT_EQ(run_script("wait 1\nfly 3\n", dir.path(), [&](Machine&) { ran = true; }).code,
              HEADLESS_BAD_SCRIPT);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    HeadlessOptions o;
    // A script path that does not exist is reported by file name and also gives
    // HEADLESS_BAD_SCRIPT.
    o.script_path = dir.path() / "missing.txt";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_headless(o, [&](Machine&) { ran = true; }), HEADLESS_BAD_SCRIPT);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing.txt"), std::string::npos);
    EXPECT_FALSE(ran);
}

TEST(Headless, ShotIntoAFolderThatCannotBeMadeIsReportedAndTheRunGoesOn) {
    TempDir dir;
    // A plain file named blocker stands where the frames folder's parent must be, so creating
    // blocker/frames fails.
    std::ofstream(dir.path() / "blocker") << "a file where the folder should go";
    ::testing::internal::CaptureStderr();
    // The failed shot is reported on stderr under its command text, and the "state" on the next
    // tick still writes its line.
    ScriptRun r = run_script("shot a\nstate\n", dir.path() / "blocker" / "frames", [](Machine& m) {
        for (;;) m.read_mouse();
    });
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(err.find("shot a"), std::string::npos);
    EXPECT_EQ(r.states.substr(0, 9), "{\"frame\":");
}

TEST(Headless, AMissingFramesFolderIsMade) {
    TempDir dir;
    const fs::path frames = dir.path() / "new" / "frames";
    // Both missing levels, new and frames, are created before the PNG is written.
    ScriptRun r = run_script("shot a\n", frames, [](Machine& m) {
        for (;;) m.read_mouse();
    });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(fs::exists(frames / "a.png"));
}

// A small interactive program: a bar follows the pointer, keys change its colour.
void drawing_program(Machine& m) {
    // Mode 0x5F is the 640x480, 256-colour mode. The mouse range is twice the screen, so halving
    // the pointer gives a pixel.
    m.vga.bios_set_mode(0x5F);
    m.mouse.reset();
    m.mouse.set_x_range(0, 1248);
    m.mouse.set_y_range(0, 928);
    uint8_t colour = 40;
    // The provider captures colour by reference, so each state line shows the value at the moment
    // "state" runs.
    m.set_state_provider([&colour] { return "\"colour\":" + std::to_string(colour); });
    for (;;) {
        // Character codes are added to the colour: 40 + 'a' (97) = 137.
        if (m.key_waiting()) colour = static_cast<uint8_t>(colour + m.read_char());
        MouseState s = m.read_mouse();
        uint32_t y = static_cast<uint32_t>(s.y / 2), x = static_cast<uint32_t>(s.x / 2);
        uint32_t linear = y * 640 + x;
        m.vga.set_window_base(linear & ~0xFFFFu);
        // Sixteen pixels start at the pointer, drawn in 15 while any button is down and in the
        // current colour otherwise.
        std::fill_n(m.vga.window() + (linear & 0xFFFF), 16, s.buttons ? 15 : colour);
        m.wait_retrace();
    }
}

TEST(Headless, SameScriptGivesIdenticalFramesAndStates) {
    // Trace of frames: move 0, wait 1 to 2, key 3, move 4, click 5, state 6, shot 7, key 8, move
    // 9, wait 10 to 19, state 20.
    const std::string script =
        "move 10 10\nwait 2\nkey a\nmove 300 200\nclick left 400 300\nstate\nshot one\n"
        "key F1\nmove 624 464\nwait 10\nstate\nshot two\n";
    TempDir a, b;
    ScriptRun ra = run_script(script, a.path(), drawing_program);
    ScriptRun rb = run_script(script, b.path(), drawing_program);
    EXPECT_EQ(ra.code, 3);
    EXPECT_EQ(ra.states, rb.states);
    EXPECT_EQ(
        ra.states,
        "{\"frame\":6,\"mode\":\"svga256\",\"screen_on\":true,\"pointer\":[400,300],\"colour\":137}\n"
        "{\"frame\":20,\"mode\":\"svga256\",\"screen_on\":true,\"pointer\":[624,464],\"colour\":137}\n");
    for (const char* name : {"one.png", "two.png"}) {
        std::string fa = slurp(a.path() / name), fb = slurp(b.path() / name);
        EXPECT_FALSE(fa.empty()) << name;
        EXPECT_EQ(fa, fb) << name;
    }
    auto one = read_png(a.path() / "one.png");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->width, 640);
    Vga reference;
    reference.bios_set_mode(0x5F);
    // Pixel (400,300) is the halved click position; it must hold the default DAC's RGB for colour
    // 137.
    EXPECT_EQ(one->pixels[300 * 640 + 400], reference.dac_rgb()[137]);
}

TEST(Headless, PngRoundTripAndDamagedFiles) {
    TempDir dir;
    Frame f;
    f.width = 3;
    f.height = 2;
    // Pixels are 0xRRGGBB values.
    f.pixels = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF};
    ASSERT_TRUE(write_png(dir.path() / "f.png", f));
    auto back = read_png(dir.path() / "f.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, f.pixels);
    std::string bytes = slurp(dir.path() / "f.png");
    // Half a file, a file that is not a PNG, and a write into a missing folder all fail; the
    // failed write does not create the folder.
    std::ofstream(dir.path() / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(read_png(dir.path() / "cut.png"));
    std::ofstream(dir.path() / "junk.png", std::ios::binary) << "not a png at all";
    EXPECT_FALSE(read_png(dir.path() / "junk.png"));
    EXPECT_FALSE(write_png(dir.path() / "no" / "x.png", f));
    EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

}  // namespace
}  // namespace zo63
