// Where the picture goes in a window or on a screen, for each scaling.
#include "platform/sdl/picture_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace zo63 {
namespace {

struct FitCase {
    const char* name;
    Scaling scaling;
    int out_w, out_h, frame_w, frame_h;
    FitRect dest;
    int stage_w, stage_h;
    bool smooth;
};

const FitCase CASES[] = {
    // A 1366x768 screen: integer keeps 640x480, the others fill 1024x768.
    {"IntegerOnLaptopScreen", Scaling::integer, 1366, 768, 640, 480, {363, 144, 640, 480}, 0, 0, false},
    {"SharpOnLaptopScreen", Scaling::sharp, 1366, 768, 640, 480, {171, 0, 1024, 768}, 0, 0, true},
    {"SmoothOnLaptopScreen", Scaling::smooth, 1366, 768, 640, 480, {171, 0, 1024, 768}, 0, 0, true},
    {"SharpLowResOnLaptopScreen", Scaling::sharp, 1366, 768, 320, 200, {171, 0, 1024, 768}, 960, 600, true},
    {"SharpTextOnLaptopScreen", Scaling::sharp, 1366, 768, 640, 400, {171, 0, 1024, 768}, 0, 0, true},
    // Full HD: twice 640x480 and a smooth fit of the rest.
    {"SharpOnFullHd", Scaling::sharp, 1920, 1080, 640, 480, {240, 0, 1440, 1080}, 1280, 960, true},
    {"IntegerOnFullHd", Scaling::integer, 1920, 1080, 640, 480, {320, 60, 1280, 960}, 0, 0, false},
    {"IntegerLowResOnFullHd", Scaling::integer, 1920, 1080, 320, 200, {320, 60, 1280, 960}, 0, 0, false},
    // An exact multiple needs no smoothing at all.
    {"SharpExactDouble", Scaling::sharp, 1280, 960, 640, 480, {0, 0, 1280, 960}, 0, 0, false},
    {"SharpExactSingle", Scaling::sharp, 640, 480, 640, 480, {0, 0, 640, 480}, 0, 0, false},
    // A tall window: the picture is centred vertically.
    {"SharpTallWindow", Scaling::sharp, 800, 1000, 640, 480, {0, 200, 800, 600}, 0, 0, true},
    // Smaller than the picture: it shrinks, whatever the choice.
    {"IntegerTinyWindow", Scaling::integer, 320, 240, 640, 480, {0, 0, 320, 240}, 0, 0, false},
    {"SharpTinyWindow", Scaling::sharp, 320, 240, 640, 480, {0, 0, 320, 240}, 0, 0, true},
    {"NothingToFill", Scaling::sharp, 0, 0, 640, 480, {0, 0, 0, 0}, 0, 0, false},
};

class PictureFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFitTable, PlacesThePicture) {
    const FitCase& c = GetParam();
    const PictureFit fit = fit_picture(c.scaling, c.out_w, c.out_h, c.frame_w, c.frame_h);
    EXPECT_EQ(fit.dest, c.dest) << fit.dest.x << "," << fit.dest.y << " " << fit.dest.w << "x" << fit.dest.h;
    EXPECT_EQ(fit.stage_w, c.stage_w);
    EXPECT_EQ(fit.stage_h, c.stage_h);
    EXPECT_EQ(fit.smooth, c.smooth);
}

INSTANTIATE_TEST_SUITE_P(Outputs, PictureFitTable, ::testing::ValuesIn(CASES),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(PictureFit, ScalingNames) {
    EXPECT_EQ(scaling_named("integer"), Scaling::integer);
    EXPECT_EQ(scaling_named("sharp"), Scaling::sharp);
    EXPECT_EQ(scaling_named("smooth"), Scaling::smooth);
    EXPECT_FALSE(scaling_named("Sharp"));
    EXPECT_FALSE(scaling_named(""));
}

}  // namespace
}  // namespace zo63
