/*
 * Tests draw_button_image, which copies a CEL record's pixels opaquely to the screen, and
 * cel_record_size. Each case builds a record with make_cel, and may change its magic or size word
 * or cut bytes off its end. The whole six-bank snapshot is then compared with a reference that
 * writes only the first expected_pixels pixels that fall on the screen.
 */
#include "drawing/cel_image.h"

#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "drawing/cel_fixture.h"

namespace zo63 {
namespace {

using display_test::DisplayFixture;
using drawing_test::make_cel;
using drawing_test::test_pixels;

// One drawing case. The name becomes the test name, and the fields give the position, the size,
// the header fields and the damage to apply.
struct ButtonCase {
    const char* name;
    int x, y;
    uint16_t width, height;
    uint16_t magic;
    int64_t size_word;       // -1: width x height
    size_t cut;              // bytes dropped from the record's end
    size_t expected_pixels;  // pixels (in picture order) that reach the screen area
};

class DrawButtonImage : public ::testing::TestWithParam<ButtonCase> {};

// Reference: the first expected_pixels pixels of the picture, copied opaquely
// where they fall on the screen, everything else unchanged.
TEST_P(DrawButtonImage, CopiesEveryPixelOnTheScreenAndNothingElse) {
    const ButtonCase& c = GetParam();
    DisplayFixture f;
    f.fill(0x99);
    const auto pixels = test_pixels(size_t(c.width) * c.height);
    auto cel = make_cel(c.width, c.height, pixels, c.magic, c.size_word);
    // Cutting bytes shortens the pixel data. With 15 pixels, a cut of 4 leaves 11, and a cut of 15
    // leaves only header and palette.
    cel.resize(cel.size() - c.cut);
    std::vector<uint8_t> expected = f.snapshot();
    // The reference walks the pixels in picture order and drops any past the right or bottom edge,
    // so a clipped row never wraps onto the next screen row.
    for (size_t i = 0; i < c.expected_pixels; ++i) {
        const int px = c.x + int(i % c.width), py = c.y + int(i / c.width);
        if (px < SCREEN_WIDTH && py < SCREEN_HEIGHT) expected[linear_address(px, py)] = pixels[i];
    }
    draw_button_image(f.display, cel, c.x, c.y);
    EXPECT_EQ(f.snapshot(), expected) << c.name;
}

// A size word of 7 limits drawing to 7 of the 15 pixels present, and a bad magic draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawButtonImage,
    ::testing::Values(ButtonCase{"plain", 10, 20, 5, 3, CEL_MAGIC, -1, 0, 15},
                      ButtonCase{"across the bank boundary", 250, 101, 12, 3, CEL_MAGIC, -1, 0, 36},
                      ButtonCase{"bank four", 380, 409, 8, 2, CEL_MAGIC, -1, 0, 16},
                      ButtonCase{"right edge clipped", 636, 5, 7, 3, CEL_MAGIC, -1, 0, 21},
                      ButtonCase{"bottom edge clipped", 100, 477, 4, 6, CEL_MAGIC, -1, 0, 24},
                      ButtonCase{"bad magic", 10, 20, 5, 3, 0x1234, -1, 0, 0},
                      ButtonCase{"size word short", 10, 20, 5, 3, CEL_MAGIC, 7, 0, 7},
                      ButtonCase{"record cut short", 10, 20, 5, 3, CEL_MAGIC, -1, 4, 11},
                      ButtonCase{"only the header", 10, 20, 5, 3, CEL_MAGIC, -1, 15, 0}),
    [](const auto& case_info) {
        std::string n = case_info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Colour 0 is written like any other colour and replaces the 0x99 fill.
TEST(DrawButtonImage, WritesColourZero) {
    DisplayFixture f;
    f.fill(0x99);
    draw_button_image(f.display, make_cel(2, 1, {0, 5}), 3, 4);
    EXPECT_EQ(f.pixel(3, 4), 0);
    EXPECT_EQ(f.pixel(4, 4), 5);
}

TEST(CelRecordSize, CountsHeaderPaletteAndPixels) {
    // 815 is 15 pixels plus 800 bytes of header and palette. A wrong magic gives size 0.
    EXPECT_EQ(cel_record_size(make_cel(5, 3, test_pixels(15))), 815u);
    EXPECT_EQ(cel_record_size(make_cel(5, 3, test_pixels(15), 0x1111)), 0u);
}

}  // namespace
}  // namespace zo63
