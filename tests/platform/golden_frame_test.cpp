// Golden frames of each video mode, compared pixel for pixel.
// ZO63_UPDATE_GOLDEN=1 rewrites them from the current output.
#include "support/golden_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vga.h"

namespace zo63 {
namespace {

void write_text(Vga& vga, const std::string& text, int row, int column, uint8_t colour) {
    vga.bios_write_string(reinterpret_cast<const uint8_t*>(text.data()), text.size(), row, column, colour);
}

TEST(GoldenFrame, Svga256TestPattern) {
    Vga vga;
    vga.bios_set_mode(0x5F);
    // All 256 colours in 16 x 16 blocks of 40 x 30, written through the window bank by bank.
    for (uint32_t linear = 0; linear < 640 * 480; ++linear) {
        uint32_t x = linear % 640, y = linear / 640;
        vga.set_window_base(linear & ~0xFFFFu);
        uint8_t colour = static_cast<uint8_t>(y / 30 * 16 + x / 40);
        if (x % 40 == 0 || y % 30 == 0) colour = 0;
        vga.window()[linear & 0xFFFF] = colour;
    }
    write_text(vga, " 640x480x256 ", 14, 33, 0x0F);
    Frame frame;
    vga.render(frame);
    EXPECT_TRUE(testing::matches_golden("platform/svga256_pattern", frame));
}

TEST(GoldenFrame, Planar16PictureWithBiosString) {
    Vga vga;
    vga.bios_set_mode(0x12);
    // Sixteen vertical bands, each plane written through the map mask on its own.
    for (int k = 0; k < 4; ++k) {
        vga.set_map_mask(static_cast<uint8_t>(1 << k));
        for (int y = 0; y < 480; ++y) {
            for (int b = 0; b < 80; ++b) {
                int band = b / 5;
                uint8_t bits = (band >> k & 1) ? 0xFF : 0x00;
                if (y >= 400) bits = (k == 0) ? 0xAA : 0x00;  // a striped floor in colour 1
                vga.planar_write(static_cast<uint16_t>(y * 80 + b), bits);
            }
        }
    }
    const uint8_t title_palette[18] = {0, 0, 0, 63, 63, 63, 10, 40, 10, 0, 0, 0, 0, 0, 0, 50, 20, 60};
    vga.dac_write(0, 6, title_palette);
    write_text(vga, "DETECTED:           ", 12, 4, 5);
    write_text(vga, "TRiDENT SVGA        ", 12, 15, 2);
    const std::string accents =
        "V\x8F"
        "LASZD KI A VGA K\x8F"
        "RTY\x8F"
        "D: \xC9\xCD\xBB";
    write_text(vga, accents, 17, 4, 1);
    Frame frame;
    vga.render(frame);
    EXPECT_TRUE(testing::matches_golden("platform/planar16_string", frame));
}

TEST(GoldenFrame, Vga256LowResolutionPicture) {
    Vga vga;
    vga.bios_set_mode(0x13);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) vga.window()[y * 320 + x] = static_cast<uint8_t>((x ^ y) & 0xFF);
    // A grey ramp in its own palette entries along the bottom.
    for (int x = 0; x < 320; ++x)
        for (int y = 190; y < 200; ++y) vga.window()[y * 320 + x] = static_cast<uint8_t>(16 + x / 20);
    Frame frame;
    vga.render(frame);
    EXPECT_TRUE(testing::matches_golden("platform/vga256_picture", frame));
}

TEST(GoldenFrame, TextScreenWithBoxesAndColours) {
    Vga vga;
    vga.bios_set_mode(0x03);
    uint8_t* page = vga.text_page();
    auto put = [&](int row, int column, uint8_t ch, uint8_t attribute) {
        page[(row * 80 + column) * 2] = ch;
        page[(row * 80 + column) * 2 + 1] = attribute;
    };
    for (int row = 2; row <= 22; ++row) {
        for (int column = 5; column <= 74; ++column) {
            bool top = row == 2, bottom = row == 22, left = column == 5, right = column == 74;
            uint8_t ch = top || bottom ? 0xCD : (left || right ? 0xBA : 0x20);
            if (top && left) ch = 0xC9;
            if (top && right) ch = 0xBB;
            if (bottom && left) ch = 0xC8;
            if (bottom && right) ch = 0xBC;
            put(row, column, ch, 0x1F);
        }
    }
    for (int c = 0; c < 16; ++c)
        for (int b = 0; b < 8; ++b)
            put(4 + b, 8 + c * 4, static_cast<uint8_t>('A' + c), static_cast<uint8_t>(b << 4 | c));
    for (int i = 0; i < 64; ++i) put(14 + i / 32, 8 + (i % 32) * 2, static_cast<uint8_t>(0xB0 + i), 0x1E);
    vga.set_cursor(25, 0);
    Frame frame;
    vga.render(frame);
    EXPECT_TRUE(testing::matches_golden("platform/text_boxes", frame));
}

}  // namespace
}  // namespace zo63
