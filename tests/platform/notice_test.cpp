// Notices: what the machine posts for a screenshot, and the band a window
// draws over its own copy of the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/machine.h"
#include "platform/notice_band.h"
#include "platform/png_frame.h"
#include "platform/screenshot.h"
#include "platform/virtual_frontend.h"

namespace zo63 {
namespace {

namespace fs = std::filesystem;

struct ShotBench {
    // Each bench gets its own randomly named temp folder. dir is declared before machine, so it
    // exists when the lambda creates it for the machine's options.
    fs::path dir = fs::temp_directory_path() / ("zo63_notice_" + std::to_string(std::random_device{}()));
    VirtualFrontend frontend;
    Machine machine{frontend, [this] {
                        fs::create_directories(dir);
                        MachineOptions o;
                        o.current_directory = dir;
                        o.sound_card = false;
                        return o;
                    }()};
    // Removes the folder and the screenshots written into it.
    ~ShotBench() { fs::remove_all(dir); }
};

TEST(ScreenshotNotice, NamesTheFileAndTheShotHoldsNoNotice) {
    ShotBench b;
    b.machine.vga.bios_set_mode(0x12);
    // Each press of the screenshot key writes the next numbered file, starting from 000, and posts
    // a notice naming it.
    host_key(b.machine, SCREENSHOT_KEY, 0);
    EXPECT_EQ(b.machine.notices.last(), "screenshot ZO63_000.PNG");
    host_key(b.machine, SCREENSHOT_KEY, 0);
    EXPECT_EQ(b.machine.notices.last(), "screenshot ZO63_001.PNG");
    EXPECT_EQ(b.machine.notices.count(), 2u);
    Frame expected;
    b.machine.vga.render(expected);
    const auto shot = read_png(b.dir / "ZO63_001.PNG");
    ASSERT_TRUE(shot);
    // The PNG equals a fresh render of the screen, so the notice band never reaches the file.
    EXPECT_EQ(shot->pixels, expected.pixels);  // the notice never reaches the picture
}

TEST(ScreenshotNotice, AFailureGivesItsReason) {
    ShotBench b;
    b.machine.vga.bios_set_mode(0x12);
    // A write budget of 10 bytes is too small for a PNG, so the write fails and the notice gives
    // the reason.
    b.machine.files.set_write_budget(10);
    host_key(b.machine, SCREENSHOT_KEY, 0);
    EXPECT_EQ(b.machine.notices.last(), "screenshot: cannot write ZO63_000.PNG: the disk is full");
    // The screenshot key is handled by the host and never enters the keyboard buffer.
    EXPECT_EQ(b.machine.keyboard.size(), 0u);
}

TEST(ScreenshotNotice, OtherKeysPostNothing) {
    ShotBench b;
    host_key(b.machine, Key{'a', 0x1E}, 0);
    EXPECT_EQ(b.machine.notices.count(), 0u);
    EXPECT_EQ(b.machine.notices.last(), "");
}

Frame filled(int width, int height, uint32_t colour) {
    Frame f;
    f.width = width;
    f.height = height;
    // The width is widened to size_t before multiplying.
    f.pixels.assign(static_cast<size_t>(width) * height, colour);
    return f;
}

// Light pixels in the cell of column `column` of the band.
int lit_in_cell(const Frame& f, int column) {
    // A cell is 8 by 16 pixels; column n spans x from 3+8n to 10+8n and y from height-19 to
    // height-4. Only pixels equal to 0xD8D8D8 are counted as lit.
    int lit = 0;
    for (int y = f.height - 19; y < f.height - 3; ++y)
        for (int x = 3 + 8 * column; x < 11 + 8 * column; ++x)
            lit += f.pixels[static_cast<size_t>(y) * f.width + x] == 0xD8D8D8;
    return lit;
}

TEST(NoticeBand, DarkBandAtTheBottomTextInsideTheRestUntouched) {
    for (auto [width, height] : {std::pair{640, 480}, std::pair{320, 200}, std::pair{640, 400}}) {
        Frame f = filled(width, height, 0x00FF00);
        draw_notice_band(f, "saved X");
        SCOPED_TRACE(width);
        // The band covers the bottom 22 rows in 0x181818; the rows above keep the fill.
        for (int y = 0; y < height - 22; ++y)
            EXPECT_EQ(f.pixels[static_cast<size_t>(y) * width + 5], 0x00FF00u);
        EXPECT_EQ(f.pixels[static_cast<size_t>(height - 22) * width], 0x181818u);
        EXPECT_EQ(f.pixels.back(), 0x181818u);
        EXPECT_GT(lit_in_cell(f, 0), 10);  // 's'
        // In "saved X", cell 5 is the space and cell 8 lies past the seven characters.
        EXPECT_EQ(lit_in_cell(f, 5), 0);   // the blank
        EXPECT_EQ(lit_in_cell(f, 8), 0);   // past the end
    }
}

TEST(NoticeBand, ALongTextKeepsItsEnd) {
    Frame wide = filled(640, 480, 0), narrow = filled(80, 60, 0);
    const std::string text =
        "saved VX63CIKK.024 in /a/very/long/folder/name/that/does/not/fit/" + std::string(80, 'x');
    draw_notice_band(narrow, text);
    draw_notice_band(wide, "...xxxxxx");
    // 80 pixels hold 9 cells: "..." and the last six characters.
    for (int column = 0; column < 9; ++column) EXPECT_EQ(lit_in_cell(narrow, column) > 0, true) << column;
    Frame expected = filled(80, 60, 0);
    // Rows 38 to 59 of the 60-row frame are its band. They match rows 458 to 479 of the wide
    // frame, which has "...xxxxxx" drawn in it.
    for (int y = 38; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            expected.pixels[static_cast<size_t>(y) * 80 + x] =
                wide.pixels[static_cast<size_t>(y + 420) * 640 + x];
    for (int y = 38; y < 60; ++y)
        for (int x = 0; x < 75; ++x)
            EXPECT_EQ(narrow.pixels[static_cast<size_t>(y) * 80 + x],
                      expected.pixels[static_cast<size_t>(y) * 80 + x])
                << x << "," << y;
}

TEST(NoticeBand, EmptyTextOrTinyFrameDrawsNothing) {
    Frame f = filled(640, 480, 7);
    // Empty text changes nothing. A 10-row frame is shorter than the 22-row band, so nothing is
    // drawn in it either.
    draw_notice_band(f, "");
    EXPECT_EQ(f.pixels, filled(640, 480, 7).pixels);
    Frame tiny = filled(10, 10, 7);
    draw_notice_band(tiny, "x");
    EXPECT_EQ(tiny.pixels, filled(10, 10, 7).pixels);
}

}  // namespace
}  // namespace zo63
