/*
 * Tests CelStream, which draws a CEL picture while its bytes arrive in chunks and keeps its place
 * between calls. begin_cel_stream sets the origin and drops any partial picture. draw_cel_chunk
 * then consumes the header, palette and pixels however the bytes are split, and complete() reports
 * whether the whole picture arrived. A reference renderer builds the expected screen, and every
 * split must give that same snapshot.
 */
#include "drawing/cel_stream.h"

#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "drawing/cel_fixture.h"

namespace zo63 {
namespace {

using display_test::DisplayFixture;
using drawing_test::make_cel;
using drawing_test::test_pixels;

// Reference: non-zero pixels of the picture where they fall on the screen.
std::vector<uint8_t> reference(std::vector<uint8_t> screen, int x, int y, int w, int h,
                               const std::vector<uint8_t>& pixels) {
    // Zero is transparent, and pixels past the right or bottom edge are dropped.
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const uint8_t v = pixels[size_t(r) * w + c];
            if (v != 0 && x + c < SCREEN_WIDTH && y + r < SCREEN_HEIGHT)
                screen[linear_address(x + c, y + r)] = v;
        }
    return screen;
}

// Sends the bytes up to each cut, then the rest. Cuts must ascend and lie within the buffer, and a
// cut at the very end makes the last chunk empty.
void draw_in_chunks(CelStream& stream, const std::vector<uint8_t>& bytes, const std::vector<size_t>& cuts) {
    size_t start = 0;
    for (size_t cut : cuts) {
        stream.draw_cel_chunk(bytes.data() + start, cut - start);
        start = cut;
    }
    stream.draw_cel_chunk(bytes.data() + start, bytes.size() - start);
}

// The picture at (250, 100), 20 wide: row 102 crosses into bank 1 after
// column 5, whose pixel is the last byte of bank 0 (stream byte 800 + 45).
constexpr int X = 250, Y = 100, W = 20, H = 6;
constexpr size_t PIX = CEL_PIXELS_OFFSET;

struct SplitCase {
    const char* name;
    std::vector<size_t> cuts;
};

class CelChunks : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CelChunks, DrawTheSamePictureHoweverTheStreamIsCut) {
    DisplayFixture f;
    f.fill_pattern();
    const auto pixels = test_pixels(W * H);
    auto bytes = make_cel(W, H, pixels);
    // The 300 trailing bytes must be ignored, and the stream must still report complete.
    bytes.insert(bytes.end(), 300, 0xEE);  // bytes after the picture are ignored
    const auto expected = reference(f.snapshot(), X, Y, W, H, pixels);
    CelStream stream(f.display);
    stream.begin_cel_stream(X, Y);
    draw_in_chunks(stream, bytes, GetParam().cuts);
    EXPECT_TRUE(stream.complete());
    EXPECT_EQ(f.snapshot(), expected);
}

// One cut after every byte, so each chunk holds a single byte, splitting at every header, palette
// and pixel position.
std::vector<size_t> every_byte() {
    std::vector<size_t> cuts;
    for (size_t i = 1; i < PIX + W * H + 300; ++i) cuts.push_back(i);
    return cuts;
}

// last_byte_of_bank ends a chunk right after pixel 45, which is row 2, column 5 at (255,102),
// linear 65,535. header_split cuts inside the header and inside the palette.
INSTANTIATE_TEST_SUITE_P(Splits, CelChunks,
                         ::testing::Values(SplitCase{"whole", {}}, SplitCase{"mid_row", {PIX + 7}},
                                           SplitCase{"at_row_end", {PIX + W, PIX + 3 * W}},
                                           SplitCase{"last_byte_of_bank", {PIX + 2 * W + 6}},
                                           SplitCase{"final_empty_chunk", {PIX + W * H + 300}},
                                           SplitCase{"at_picture_end", {PIX + W * H}},
                                           SplitCase{"header_split", {10, 500}},
                                           SplitCase{"header_only_first", {PIX}},
                                           SplitCase{"every_byte", every_byte()}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The pixel at (256,102) stays undrawn until its byte arrives. It must then land at BANK_SIZE with
// the window moved, so the bank switch carries across chunks.
TEST(CelStream, LastPixelAtBankEndSendsTheNextChunkToOffsetZero) {
    DisplayFixture f;
    const std::vector<uint8_t> pixels(W * H, 7);
    const auto bytes = make_cel(W, H, pixels);
    CelStream stream(f.display);
    stream.begin_cel_stream(X, Y);
    stream.draw_cel_chunk(bytes.data(), PIX + 2 * W + 6);
    EXPECT_EQ(f.pixel(255, 102), 7);
    EXPECT_EQ(f.pixel(256, 102), 0);
    stream.draw_cel_chunk(bytes.data() + PIX + 2 * W + 6, 1);
    EXPECT_EQ(f.memory()[BANK_SIZE], 7);
    EXPECT_EQ(f.machine.vga.window_base(), BANK_SIZE);
}

// The first picture stops five pixels into its first row. Beginning again must expect a new
// header, so the second picture draws as if it were alone.
TEST(CelStream, BeginForgetsAPictureLeftInsideARow) {
    DisplayFixture f;
    const auto first = make_cel(W, H, std::vector<uint8_t>(W * H, 3));
    CelStream stream(f.display);
    stream.begin_cel_stream(0, 0);
    stream.draw_cel_chunk(first.data(), PIX + 5);
    const auto pixels = test_pixels(4 * 2);
    const auto second = make_cel(4, 2, pixels);
    const auto expected = reference(f.snapshot(), 40, 40, 4, 2, pixels);
    stream.begin_cel_stream(40, 40);
    stream.draw_cel_chunk(second.data(), second.size());
    EXPECT_EQ(f.snapshot(), expected);
}

// A picture placement and header values, plus how many leading picture pixels may be drawn.
struct DamageCase {
    const char* name;
    int x, y;
    uint16_t w, h;
    uint16_t magic;
    int64_t size_word;
    size_t drawn;  // picture pixels that reach the screen area
};

class CelStreamLimits : public ::testing::TestWithParam<DamageCase> {};

// shown zeroes every pixel after drawn, and zero is transparent, so the reference draws only the
// allowed pixels. The cut at PIX + 3 splits the pixel data.
TEST_P(CelStreamLimits, DrawOnlyTheScreenPartOfTheDataTheHeaderVouchesFor) {
    const DamageCase& c = GetParam();
    DisplayFixture f;
    f.fill_pattern();
    auto pixels = test_pixels(size_t(c.w) * c.h);
    auto bytes = make_cel(c.w, c.h, pixels, c.magic, c.size_word);
    bytes.insert(bytes.end(), 64, 0xEE);
    std::vector<uint8_t> shown(pixels.size(), 0);
    std::copy_n(pixels.begin(), c.drawn, shown.begin());
    const auto expected = reference(f.snapshot(), c.x, c.y, c.w, c.h, shown);
    CelStream stream(f.display);
    stream.begin_cel_stream(uint16_t(c.x), uint16_t(c.y));
    draw_in_chunks(stream, bytes, {PIX + 3});
    EXPECT_EQ(f.snapshot(), expected) << c.name;
}

// corner shows only 4x2 of its 64 pixels. off_screen allows 16 pixels but none land.
// short_size_word stops after 6 of 16, and zero_width draws nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CelStreamLimits,
                         ::testing::Values(DamageCase{"right_edge", 630, 10, 20, 4, CEL_MAGIC, -1, 80},
                                           DamageCase{"bottom_edge", 300, 475, 6, 9, CEL_MAGIC, -1, 54},
                                           DamageCase{"corner", 636, 478, 8, 8, CEL_MAGIC, -1, 64},
                                           DamageCase{"off_screen", 700, 10, 4, 4, CEL_MAGIC, -1, 16},
                                           DamageCase{"bad_magic", 10, 10, 4, 4, 0x9118, -1, 0},
                                           DamageCase{"short_size_word", 10, 10, 4, 4, CEL_MAGIC, 6, 6},
                                           DamageCase{"zero_width", 10, 10, 0, 4, CEL_MAGIC, -1, 0}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Only 25 of the 120 pixels arrive before an empty chunk. complete() stays false, and those 25
// pixels remain drawn.
TEST(CelStream, StreamCutShortKeepsWhatArrived) {
    DisplayFixture f;
    const auto pixels = test_pixels(W * H);
    const auto bytes = make_cel(W, H, pixels);
    std::vector<uint8_t> arrived(pixels.begin(), pixels.begin() + 25);
    arrived.resize(pixels.size(), 0);
    const auto expected = reference(f.snapshot(), X, Y, W, H, arrived);
    CelStream stream(f.display);
    stream.begin_cel_stream(X, Y);
    stream.draw_cel_chunk(bytes.data(), PIX + 25);
    stream.draw_cel_chunk(bytes.data(), 0);
    EXPECT_FALSE(stream.complete());
    EXPECT_EQ(f.snapshot(), expected);
}

}  // namespace
}  // namespace zo63
