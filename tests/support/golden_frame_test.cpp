/*
 * Checks the golden-frame helper: the colours of difference_frame on a three-pixel frame, and
 * matches_golden against the stored platform/text_boxes image for an exact match, a one-pixel
 * change, a missing image and a size change. Every test that calls matches_golden is skipped in
 * update mode.
 */
#include "support/golden_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/png_frame.h"

namespace zo63::testing {
namespace {

// Builds a width by height frame of one colour; the sizes are widened to size_t before
// multiplying.
Frame filled(int width, int height, uint32_t colour) {
    return Frame{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), colour)};
}

// In update mode every comparison writes its image, so the tests below would
// overwrite a stored frame with a wrong one.
#define SKIP_WHEN_UPDATING() \
    if (updating_golden()) GTEST_SKIP() << "ZO63_UPDATE_GOLDEN=1"

TEST(GoldenFrameHelper, DifferenceMarksChangedPixelsRedAndDimsTheRest) {
    // 0xFCFCFC is used because its quarter, 0x3F3F3F, loses no bits to the mask.
    Frame expected = filled(3, 1, 0xFCFCFC), actual = expected;
    actual.pixels[1] = 0;
    const Frame diff = difference_frame(expected, actual);
    EXPECT_EQ(diff.pixels, (std::vector<uint32_t>{0x3F3F3F, 0xFF0000, 0x3F3F3F}));
}

TEST(GoldenFrameHelper, StoredFrameMatchesItself) {
    SKIP_WHEN_UPDATING();
    // The stored image compared with itself must pass, whatever it contains.
    const auto stored = read_png(golden_path("platform/text_boxes"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(matches_golden("platform/text_boxes", *stored));
}

TEST(GoldenFrameHelper, MismatchNamesThePixelAndLeavesTheActualAndTheDiff) {
    SKIP_WHEN_UPDATING();
    auto frame = *read_png(golden_path("platform/text_boxes"));
    // XOR with 0xFFFFFF flips every colour bit, so the pixel at x=7 y=5 is sure to differ.
    frame.pixels[5 * size_t(frame.width) + 7] ^= 0xFFFFFF;
    const auto result = matches_golden("platform/text_boxes", frame);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("1 pixels differ, the first at x=7 y=5"), std::string::npos)
        << result.message();
    // The helper writes the mismatch files into the build folder, under the name's own subfolder.
    const auto base = golden_mismatch_folder() / "platform";
    const auto actual = read_png(base / "text_boxes.actual.png"),
               diff = read_png(base / "text_boxes.diff.png");
    ASSERT_TRUE(actual && diff);
    EXPECT_EQ(actual->pixels, frame.pixels);
    // Red marks the changed pixel in the stored difference image.
    EXPECT_EQ(diff->pixels[5 * size_t(frame.width) + 7], 0xFF0000u);
}

TEST(GoldenFrameHelper, AMissingImageFailsAndSaysHowToMakeIt) {
    SKIP_WHEN_UPDATING();
    // No image by this name exists, so the failure must carry the hint about regenerating it.
    const auto result = matches_golden("support/no_such_frame", filled(4, 4, 0));
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("ZO63_UPDATE_GOLDEN=1"), std::string::npos);
}

TEST(GoldenFrameHelper, ASizeChangeIsAMismatch) {
    SKIP_WHEN_UPDATING();
    // An 8x8 frame differs in size from the stored image, so the size branch reports it before any
    // pixel is compared.
    const auto result = matches_golden("platform/text_boxes", filled(8, 8, 0));
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("8x8, expected"), std::string::npos) << result.message();
}

}  // namespace
}  // namespace zo63::testing
