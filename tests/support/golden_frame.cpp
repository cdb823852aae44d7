/*
 * Compares a rendered frame with a stored PNG under the source tree's tests/golden folder or, when
 * ZO63_UPDATE_GOLDEN is exactly "1", overwrites that PNG with the frame. matches_golden is the
 * entry point. It either writes through write_expected, or reads the stored image and checks the
 * size and then every pixel. Any failure calls keep_mismatch, which drops the actual frame and,
 * when the sizes agree, a difference_frame image under the build folder. Its return value is a
 * suffix naming those files, appended to the assertion message.
 */
#include "support/golden_frame.h"

#include <cstdlib>
#include <string>

#include "platform/png_frame.h"

namespace zo63::testing {
namespace {

::testing::AssertionResult write_expected(std::string_view name, const Frame& frame) {
    // Errors from create_directories are ignored; if the folder cannot be made, write_png fails
    // and its error becomes the failure message.
    const auto path = golden_path(name);
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::string error;
    if (!write_png(path, frame, &error)) return ::testing::AssertionFailure() << path << ": " << error;
    return ::testing::AssertionSuccess();
}

// Writes NAME.actual.png and, when the sizes agree, NAME.diff.png; says where.
std::string keep_mismatch(std::string_view name, const Frame& expected, const Frame& actual) {
    // A name may contain folders, e.g. "platform/text_boxes", so the parent of base is created as
    // golden-mismatch/platform.
    const auto base = golden_mismatch_folder() / name;
    std::error_code ignored;
    std::filesystem::create_directories(base.parent_path(), ignored);
    std::string written;
    // The suffix is appended to the whole path string, giving
    // ".../platform/text_boxes.actual.png".
    const auto actual_path = std::filesystem::path(base.string() + ".actual.png");
    if (write_png(actual_path, actual)) written += " " + actual_path.string();
    // Equal pixel count and width stand in for equal size. When the golden image is missing,
    // expected is an empty Frame, so only the actual image is written unless the frame is also
    // empty.
    if (expected.pixels.size() == actual.pixels.size() && expected.width == actual.width) {
        const auto diff_path = std::filesystem::path(base.string() + ".diff.png");
        if (write_png(diff_path, difference_frame(expected, actual))) written += " " + diff_path.string();
    }
    // The result starts with a space because it is streamed directly after the rest of the
    // message.
    return written.empty() ? " (the actual frame could not be written)" : " (written:" + written + ")";
}

}  // namespace

// Only the exact value "1" counts; an unset variable or any other text means compare.
bool updating_golden() {
    const char* update = std::getenv("ZO63_UPDATE_GOLDEN");
    return update && std::string_view(update) == "1";
}

std::filesystem::path golden_path(std::string_view name) {
    // For example, "music/music_box" becomes <source>/tests/golden/music/music_box.png.
    return std::filesystem::path(ZO63_SOURCE_DIR) / "tests" / "golden" / (std::string(name) + ".png");
}

std::filesystem::path golden_mismatch_folder() {
    return std::filesystem::path(ZO63_BINARY_DIR) / "golden-mismatch";
}

Frame difference_frame(const Frame& expected, const Frame& actual) {
    // Starting from a copy of expected makes the diff take the expected frame's width and height.
    // The loop stops at the shorter pixel vector.
    Frame diff = expected;
    // Shifting right by 2 then masking with 0x3F3F3F quarters each channel without bits leaking
    // between channels: 0xFCFCFC gives 0x3F3F3F, and 0x010000 >> 2 = 0x004000 masks to 0.
    for (size_t i = 0; i < diff.pixels.size() && i < actual.pixels.size(); ++i)
        diff.pixels[i] =
            expected.pixels[i] == actual.pixels[i] ? (expected.pixels[i] >> 2) & 0x3F3F3F : 0xFF0000;
    return diff;
}

::testing::AssertionResult matches_golden(std::string_view name, const Frame& frame) {
    // In update mode nothing is read or compared; the result is the result of the write.
    if (updating_golden()) return write_expected(name, frame);
    std::string error;
    const auto expected = read_png(golden_path(name), &error);
    // A missing or unreadable golden image fails with a hint and still saves the actual frame for
    // inspection.
    if (!expected)
        return ::testing::AssertionFailure() << name << ": " << error << " (ZO63_UPDATE_GOLDEN=1 writes it)"
                                             << keep_mismatch(name, {}, frame);
    // The size check comes before the pixel loop, which indexes expected->pixels by the frame's
    // indices.
    if (expected->width != frame.width || expected->height != frame.height ||
        expected->pixels.size() != frame.pixels.size())
        return ::testing::AssertionFailure()
               << name << ": " << frame.width << "x" << frame.height << ", expected " << expected->width
               << "x" << expected->height << keep_mismatch(name, *expected, frame);
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < frame.pixels.size(); ++i)
        if (expected->pixels[i] != frame.pixels[i] && differing++ == 0) first = i;
    if (differing == 0) return ::testing::AssertionSuccess();
    // The index is split by the row width: index 5 * width + 7 reports x=7 y=5.
    const auto width = static_cast<size_t>(frame.width);
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels differ, the first at x=" << first % width
           << " y=" << first / width << keep_mismatch(name, *expected, frame);
}

}  // namespace zo63::testing
