#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "platform/vga.h"

namespace zo63::testing {

// Golden frames: expected screens stored as PNG under tests/golden/, compared
// pixel for pixel.
//
//   EXPECT_TRUE(matches_golden("music/music_box", frame));
//
// `name` is the image's path under tests/golden/ without ".png". On a mismatch
// the result names the number of differing pixels and the first one, and two
// images are written into the build folder, golden-mismatch/NAME.actual.png
// (what the test saw) and golden-mismatch/NAME.diff.png (differing pixels red
// over a dimmed copy of the expected image).
//
// Regenerating: run the tests with ZO63_UPDATE_GOLDEN=1 in the environment;
// every golden frame a test reaches is then written from the current output
// instead of compared, and the test passes. That is the only way to make or
// change these images; review the new PNGs before committing them.
::testing::AssertionResult matches_golden(std::string_view name, const Frame& frame);

// True when ZO63_UPDATE_GOLDEN=1: comparisons write instead of compare.
bool updating_golden();
// tests/golden/NAME.png in the source tree.
std::filesystem::path golden_path(std::string_view name);
// Where a mismatch leaves the actual frame and the difference image.
std::filesystem::path golden_mismatch_folder();

// The difference image of two frames of the same size: differing pixels red,
// equal ones the expected pixel at a quarter of its brightness.
Frame difference_frame(const Frame& expected, const Frame& actual);

}  // namespace zo63::testing
