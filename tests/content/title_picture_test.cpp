#include "content/title_picture.h"

#include <gtest/gtest.h>

#include "content/archive_fixture.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

// Plane k holds byte (k * 50 + i * 7) at offset i, so a byte in the wrong
// plane or at the wrong offset shows.
std::vector<uint8_t> planar_title(size_t size) {
    std::vector<uint8_t> out(size);
    for (size_t n = 0; n < size; ++n)
        out[n] = static_cast<uint8_t>((n / PLANE_SIZE) * 50 + (n % PLANE_SIZE) * 7);
    return out;
}

ArchiveBuilder title_archive(const std::vector<uint8_t>& title) {
    ArchiveBuilder built;
    built.add_entry(ENTRY_NONE);
    built.add_block(BLOCK_TITLE, title);
    built.issue.title_palette = {51, 51, 51, 41, 28, 23, 0, 0, 0, 39, 54, 42, 16, 16, 16, 32, 32, 32};
    built.finish();
    return built;
}

struct TitleCase {
    size_t size;
    int plane_switches;
};

class TitlePicture : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitlePicture, FillsThePlanesInTurn) {
    const TitleCase c = GetParam();
    const auto title = planar_title(c.size);
    ArchiveWorld world(title_archive(title));
    Vga& vga = world.machine.vga;
    vga.bios_set_mode(0x12);
    PlanarTitleSink sink(vga);
    world.archive.unpack_block(world.issue.block_offsets[BLOCK_TITLE],
                               [&sink](const uint8_t* d, size_t n) { sink(d, n); });
    EXPECT_EQ(sink.plane_switches(), c.plane_switches);
    for (int k = 0; k < 4; ++k) {
        for (size_t i = 0; i < PLANE_SIZE; i += 97) {
            const size_t n = k * PLANE_SIZE + i;
            const uint8_t expected = n < title.size() ? title[n] : 0;  // short: left as the mode set it
            ASSERT_EQ(vga.plane(k)[i], expected) << "plane " << k << " offset " << i;
        }
    }
}

// 153,600 bytes switch planes exactly three times; a longer block moves the
// mask past plane 3 and draws nothing more; a shorter one stops early.
INSTANTIATE_TEST_SUITE_P(Sizes, TitlePicture,
                         ::testing::Values(TitleCase{4 * PLANE_SIZE, 3}, TitleCase{4 * PLANE_SIZE + 5000, 4},
                                           TitleCase{2 * PLANE_SIZE + 10, 2}),
                         [](const auto& case_info) { return case_name(case_info.param.size, "bytes"); });

TEST(ShowTitlePicture, SetsMode12hThenLoadsTheTitlePalette) {
    const auto title = planar_title(4 * PLANE_SIZE);
    ArchiveWorld world(title_archive(title));
    const UnpackResult result = show_title_picture(world.archive);
    EXPECT_TRUE(result.ok());
    const Vga& vga = world.machine.vga;
    EXPECT_EQ(vga.mode(), VideoMode::planar16);
    for (size_t i = 0; i < 18; ++i) EXPECT_EQ(vga.dac()[i], world.issue.title_palette[i]) << i;
    for (size_t i = 18; i < 768; ++i) ASSERT_EQ(vga.dac()[i], 0) << i;
    EXPECT_EQ(vga.plane(3)[PLANE_SIZE - 1], title.back());
}

}  // namespace
}  // namespace zo63::testing
