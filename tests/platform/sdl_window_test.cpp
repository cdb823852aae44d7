// The window shows what the headless machine renders. Runs only where a
// display is available (ctest runs it under Xvfb when xvfb-run exists).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_frontend.h"

namespace zo63 {
namespace {

struct WindowCase {
    const char* name;
    void (*draw)(Vga&);
};

void svga_pattern(Vga& vga) {
    vga.bios_set_mode(0x5F);
    for (uint32_t i = 0; i < 640 * 480; ++i) {
        vga.set_window_base(i & ~0xFFFFu);
        vga.window()[i & 0xFFFF] = static_cast<uint8_t>((i % 640) / 3 ^ (i / 640) / 5);
    }
}

void low_res_picture(Vga& vga) {
    vga.bios_set_mode(0x13);
    for (int i = 0; i < 320 * 200; ++i) vga.window()[i] = static_cast<uint8_t>(i % 320 ^ i / 320);
}

void text_screen(Vga& vga) {
    vga.bios_set_mode(0x03);
    for (int i = 0; i < 2000; ++i) {
        vga.text_page()[i * 2] = static_cast<uint8_t>(i);
        vga.text_page()[i * 2 + 1] = static_cast<uint8_t>(i * 7 & 0x7F);
    }
    vga.set_cursor(25, 0);
}

void planar_with_text(Vga& vga) {
    vga.bios_set_mode(0x12);
    vga.set_map_mask(0x05);
    for (int i = 0; i < 38400; i += 3) vga.planar_write(static_cast<uint16_t>(i), 0x3C);
    const uint8_t text[] = "VESA COMPATiBLE SVGA";
    vga.bios_write_string(text, 20, 13, 15, 2);
}

// A window and a machine drawing into it; the test is skipped where no
// window can be opened.
class WindowBench {
protected:
    void open_window(const SdlOptions& options) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        std::string error;
        frontend = SdlFrontend::create(options, &error);
        if (!frontend) GTEST_SKIP() << error;
        machine_ = std::make_unique<Machine>(*frontend);
    }
    Machine& machine() { return *machine_; }

    std::unique_ptr<SdlFrontend> frontend;

private:
    std::unique_ptr<Machine> machine_;
};

// One window pixel per machine pixel (a 640x480 window).
class OneToOneWindow : public ::testing::Test, protected WindowBench {
protected:
    void SetUp() override {
        SdlOptions options;
        options.scale = 1;
        open_window(options);
    }
};

class SdlWindow : public ::testing::TestWithParam<WindowCase>, protected WindowBench {
protected:
    void SetUp() override {
        SdlOptions options;
        options.title = "zo63 window test";
        options.scale = 2;
        options.scaling = Scaling::integer;
        open_window(options);
    }
};

TEST_P(SdlWindow, ShowsTheHeadlessFrameScaledTo4By3) {
    Machine& machine = this->machine();
    GetParam().draw(machine.vga);
    machine.wait_retrace();
    auto shown = frontend->read_window(machine);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->width, 1280);
    ASSERT_EQ(shown->height, 960);
    Frame expected;
    machine.vga.render(expected, machine.retrace_count());
    // The window pixel at the centre of each machine pixel shows that pixel.
    size_t wrong = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            int wx = (2 * x + 1) * shown->width / (2 * expected.width);
            int wy = (2 * y + 1) * shown->height / (2 * expected.height);
            wrong += shown->pixels[static_cast<size_t>(wy) * shown->width + wx] !=
                     expected.pixels[static_cast<size_t>(y) * expected.width + x];
        }
    }
    EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, SdlWindow,
                         ::testing::Values(WindowCase{"svga256", svga_pattern},
                                           WindowCase{"vga256", low_res_picture},
                                           WindowCase{"text", text_screen},
                                           WindowCase{"planar16", planar_with_text}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

using SdlWindowIdle = OneToOneWindow;

TEST_F(SdlWindowIdle, UnchangedFramesAreNeitherConvertedNorUploaded) {
    Machine& machine = this->machine();
    machine.vga.bios_set_mode(0x5F);
    for (int i = 0; i < 10; ++i) machine.wait_retrace();
    uint64_t uploads = frontend->frames_uploaded();
    EXPECT_GE(uploads, 1u);
    for (int i = 0; i < 10; ++i) machine.wait_retrace();
    EXPECT_EQ(frontend->frames_uploaded(), uploads);
    machine.vga.window()[100] = 3;
    machine.wait_retrace();
    EXPECT_EQ(frontend->frames_uploaded(), uploads + 1);
    uint8_t same[3];
    machine.vga.dac_read(0, 1, same);
    machine.vga.dac_write(0, 1, same);  // a DAC write that changes no colour
    machine.wait_retrace();
    EXPECT_EQ(frontend->frames_uploaded(), uploads + 1);
}

// A notice is drawn over the window's picture, never into video memory: the
// machine's frame (what a screenshot writes) stays as it was.
using SdlWindowNotice = OneToOneWindow;

TEST_F(SdlWindowNotice, ShowsOverThePictureOnly) {
    Machine& machine = this->machine();
    machine.vga.bios_set_mode(0x12);  // black
    machine.wait_retrace();
    Frame before;
    machine.vga.render(before);
    machine.notices.post("screenshot ZO63_003.PNG");
    machine.wait_retrace();
    auto shown = frontend->read_window(machine);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->width, 640);
    ASSERT_EQ(shown->height, 480);
    EXPECT_EQ(shown->pixels[479 * 640 + 639], 0x181818u);  // the band
    EXPECT_EQ(shown->pixels[100 * 640 + 100], 0u);         // the picture above it
    size_t lit = 0;
    for (int y = 458; y < 480; ++y)
        for (int x = 0; x < 640; ++x) lit += shown->pixels[static_cast<size_t>(y) * 640 + x] == 0xD8D8D8;
    EXPECT_GT(lit, 100u);
    Frame after;
    machine.vga.render(after);
    EXPECT_EQ(after.pixels, before.pixels);
}

// Each step of a fade reaches the screen (the window shows it for 1/96 s).
using SdlWindowFade = OneToOneWindow;

TEST_F(SdlWindowFade, AFadeStepIsPresented) {
    Machine& machine = this->machine();
    machine.vga.bios_set_mode(0x5F);
    machine.wait_retrace();
    const uint64_t before = frontend->frames_presented();
    uint8_t grey[768];
    for (int step = 0; step < 4; ++step) {
        for (uint8_t& v : grey) v = static_cast<uint8_t>(40 - 2 * step);
        machine.bios_set_dac_block(0, 256, grey);
    }
    EXPECT_EQ(frontend->frames_presented(), before + 4);  // each step is seen
    EXPECT_EQ(machine.retrace_count(), 1u);               // and no retrace passed for the program
}

}  // namespace
}  // namespace zo63
