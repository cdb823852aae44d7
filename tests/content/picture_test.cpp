/*
 * Tests how a picture stream's palette is taken from its last 768 bytes, however the stream is
 * split into fed chunks. Each byte is shifted right by two to become a DAC value. expected_dac
 * builds the reference result. show_picture is checked to feed the whole stream to its sink while
 * the DAC is still black, and only then to load and return the palette.
 */
#include "content/picture.h"

#include <gtest/gtest.h>

#include <numeric>

#include "content/archive_fixture.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

std::vector<uint8_t> expected_dac(const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> out(PCX_PALETTE_SIZE, 0);
    // For a stream shorter than the palette, the bytes fill its end and the front stays zero: a
    // 10-byte stream gives have 10, and its bytes land at positions 758 to 767.
    const size_t have = std::min(stream.size(), PCX_PALETTE_SIZE);
    for (size_t i = 0; i < have; ++i)
        out[PCX_PALETTE_SIZE - have + i] = static_cast<uint8_t>(stream[stream.size() - have + i] >> 2);
    return out;
}

struct TailCase {
    std::vector<size_t> chunks;
};

class PaletteTailChunks : public ::testing::TestWithParam<TailCase> {};

// The palette is the stream's last 768 bytes whatever the chunk borders.
TEST_P(PaletteTailChunks, TakesTheLast768BytesInStreamOrder) {
    const size_t total = std::accumulate(GetParam().chunks.begin(), GetParam().chunks.end(), size_t{0});
    const auto stream = patterned_bytes(total, 11);
    PaletteTail tail;
    size_t at = 0;
    for (size_t n : GetParam().chunks) {
        tail.feed(stream.data() + at, n);
        at += n;
    }
    const auto dac = tail.dac_values();
    EXPECT_EQ(std::vector<uint8_t>(dac.begin(), dac.end()), expected_dac(stream));
}

// The cases split the tail just before, at and after the 768-byte mark, add an empty final chunk,
// spread the stream over three chunks, and feed streams shorter than a palette.
INSTANTIATE_TEST_SUITE_P(Borders, PaletteTailChunks,
                         ::testing::Values(TailCase{{4096, 100}}, TailCase{{4096, 767}},
                                           TailCase{{4096, 768}}, TailCase{{4096, 0}}, TailCase{{1000}},
                                           TailCase{{300, 300, 300}}, TailCase{{10}}),
                         [](const auto& case_info) {
                             std::string name = "Chunks";
                             for (size_t size : case_info.param.chunks) name += "_" + std::to_string(size);
                             return name;
                         });

TEST(PaletteTail, ShiftsRatherThanScales) {
    std::vector<uint8_t> stream(768, 0);
    stream[0] = 255;
    stream[1] = 3;
    stream[2] = 4;
    // 252 >> 2 gives 63 just as 255 does, and 3 >> 2 gives 0, so the low two bits are dropped, not
    // rounded or scaled.
    stream[767] = 252;
    PaletteTail tail;
    tail.feed(stream.data(), stream.size());
    const auto dac = tail.dac_values();
    EXPECT_EQ(dac[0], 63);
    EXPECT_EQ(dac[1], 0);
    EXPECT_EQ(dac[2], 1);
    EXPECT_EQ(dac[767], 63);
}

// The drawing sink sees the whole stream while the palette is black; the
// palette comes from the stream's tail afterwards, here across the last two
// chunks (the final one is 100 bytes).
TEST(ShowPicture, PaletteAfterTheLastPixelFromTheStreamsTail) {
    const auto stream = patterned_bytes(4096 + 100, 12);
    ArchiveBuilder built;
    built.add_entry(ENTRY_NONE);
    built.add_entry(ENTRY_PICTURE, stream);
    built.finish();
    ArchiveWorld world(built);
    Vga& vga = world.machine.vga;
    vga.bios_set_mode(0x13);
    std::vector<uint8_t> seen;
    bool black_while_drawing = true;
    const auto palette =
        show_picture(world.archive, world.issue.entry_offsets[1], [&](const uint8_t* data, size_t count) {
            // All 768 DAC bytes are checked on every chunk, so a palette written before the last
            // pixel reaches the sink would show.
            for (uint8_t v : vga.dac()) black_while_drawing &= v == 0;
            seen.insert(seen.end(), data, data + count);
        });
    EXPECT_TRUE(black_while_drawing);
    EXPECT_EQ(seen, stream);
    const auto expected = expected_dac(stream);
    // The palette is compared both as returned and as the DAC holds it afterwards.
    EXPECT_EQ(std::vector<uint8_t>(palette.begin(), palette.end()), expected);
    EXPECT_EQ(std::vector<uint8_t>(vga.dac().begin(), vga.dac().end()), expected);
}

}  // namespace
}  // namespace zo63::testing
