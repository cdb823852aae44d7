/*
 * Tests showing PCX pictures from an archive on the emulated display. Two pictures are encoded
 * with encode_pcx, stored as entries, and drawn through show_picture with a DisplayDriver and a
 * PcxDecoder. expect_shown compares every 31st pixel of video memory with the picture. It also
 * checks that both the DAC and the driver's palette_buffer hold the picture's palette shifted
 * right by two.
 */
#include <gtest/gtest.h>

#include "content/archive_fixture.h"
#include "content/picture.h"
#include "packer/pcx.h"

namespace zo63::testing {
namespace {

PalettedPicture test_picture(int width, int height) {
    PalettedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<uint8_t>((i / 13) * 7 + (i % 5 == 0 ? i / 640 : 0));
    // Palette bytes count down from 255, so neighbouring entries always differ.
    for (size_t i = 0; i < 768; ++i) picture.palette[i] = static_cast<uint8_t>(255 - i);
    return picture;
}

// Entry 1 is a 320x200 picture, entry 2 a 640x480 one.
class ShowPictureOnScreen : public ::testing::Test {
protected:
    static ArchiveBuilder build() {
        ArchiveBuilder built;
        built.add_entry(ENTRY_NONE);
        built.add_entry(ENTRY_PICTURE, encode_pcx(test_picture(320, 200)));
        built.add_entry(ENTRY_PICTURE, encode_pcx(test_picture(640, 480)));
        built.finish();
        return built;
    }
    ArchiveWorld world{build()};
    DisplayDriver display{world.machine};
    PcxDecoder pcx{display};

    void expect_shown(const PalettedPicture& picture) {
        const uint8_t* memory = world.machine.vga.memory();
        for (size_t i = 0; i < picture.pixels.size(); i += 31)
            ASSERT_EQ(memory[i], picture.pixels[i]) << "pixel " << i;
        for (size_t i = 0; i < 768; ++i) {
            const auto expected = static_cast<uint8_t>(picture.palette[i] >> 2);
            ASSERT_EQ(world.machine.vga.dac()[i], expected) << "DAC byte " << i;
            ASSERT_EQ(display.palette_buffer[i], expected) << "palette_buffer byte " << i;
        }
    }
};

TEST_F(ShowPictureOnScreen, LowResolutionPictureSwitchesTo320x200) {
    display.set_video_mode();
    EXPECT_TRUE(show_picture(world.archive, display, pcx, world.issue.entry_offsets[1]).ok());
    EXPECT_EQ(pcx.low_res_picture, 1);
    EXPECT_EQ(world.machine.vga.mode(), VideoMode::vga256);
    expect_shown(test_picture(320, 200));
}

TEST_F(ShowPictureOnScreen, FullPictureAfterALowResolutionOne) {
    display.set_video_mode();
    // The low-resolution picture is shown first and sets low_res_picture to 1, so this test shows
    // the full-size picture clears it again.
    show_picture(world.archive, display, pcx, world.issue.entry_offsets[1]);
    display.set_video_mode();
    EXPECT_TRUE(show_picture(world.archive, display, pcx, world.issue.entry_offsets[2]).ok());
    EXPECT_EQ(pcx.low_res_picture, 0);
    expect_shown(test_picture(640, 480));
}

}  // namespace
}  // namespace zo63::testing
