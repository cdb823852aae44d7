/*
 * Drives PcxDecoder with PCX streams built here: a header from pcx_header, pixels run-length coded
 * by encode, and an optional palette tail, joined by pcx_stream. Every test calls begin_pcx_stream
 * first, as PcxFixture's constructor does, then hands the stream to draw_pcx_chunk in one or more
 * chunks. Checks read video memory through the DisplayFixture snapshot, along with the decoder's
 * mode, cursor, pixels_left and palette_tail. Chunk sizes vary so that header fields, run codes
 * and palette bytes fall on either side of a boundary.
 */
#include "drawing/pcx_decoder.h"

#include <gtest/gtest.h>

#include <numeric>

#include "display/display_fixture.h"
#include "support/case_name.h"

namespace zo63 {
namespace {

using display_test::DisplayFixture;

// Bytes 0-3 are the PCX manufacturer, version, encoding and bits-per-pixel fields. The 16-bit
// resolution goes little-endian into bytes 12-13, where 320 selects the low-resolution path and
// 640 the full screen.
std::vector<uint8_t> pcx_header(uint16_t resolution) {
    std::vector<uint8_t> h(PCX_HEADER_BYTES, 0);
    h[0] = 0x0A, h[1] = 5, h[2] = 1, h[3] = 8;
    h[12] = uint8_t(resolution), h[13] = uint8_t(resolution >> 8);
    return h;
}

// Encodes pixels with runs of up to 63; values of C0h and above always go as runs.
std::vector<uint8_t> encode(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < pixels.size();) {
        size_t n = 1;
        while (i + n < pixels.size() && pixels[i + n] == pixels[i] && n < 63) ++n;
        // The count lives in the low six bits of the code byte, hence the cap of 63. A lone pixel
        // of C0h or more still needs the code C1h, or it would be read as a run code. Example:
        // pixels 5, 5, 5, C7h encode as C3h 05h C1h C7h.
        if (n > 1 || pixels[i] >= 0xC0) out.push_back(uint8_t(0xC0 | n));
        out.push_back(pixels[i]);
        i += n;
    }
    return out;
}

// A picture with runs crossing row ends and bank boundaries.
std::vector<uint8_t> picture(size_t count) {
    std::vector<uint8_t> p(count);
    // Each 37-pixel block shares a base value, and every third index adds its own value, giving
    // runs of two between single pixels. Because 37 divides neither 640 nor 65536, these runs land
    // across row ends and bank boundaries.
    for (size_t i = 0; i < count; ++i) p[i] = uint8_t((i / 37) * 11 + (i % 3 == 0 ? i : 0));
    return p;
}

std::vector<uint8_t> pcx_stream(uint16_t resolution, const std::vector<uint8_t>& pixels, bool palette) {
    auto s = pcx_header(resolution);
    const auto body = encode(pixels);
    s.insert(s.end(), body.begin(), body.end());
    if (palette) {
        s.push_back(0x0C);
        // The tail is the 0Ch marker, then 768 bytes of 255 - i truncated to a byte, so a shifted
        // or reversed tail fails the comparison.
        for (int i = 0; i < 768; ++i) s.push_back(uint8_t(255 - i));
    }
    return s;
}

void feed(PcxDecoder& decoder, const std::vector<uint8_t>& bytes, size_t chunk) {
    for (size_t at = 0; at < bytes.size(); at += chunk)
        decoder.draw_pcx_chunk(bytes.data() + at, std::min(chunk, bytes.size() - at));
    // A final empty chunk, so every chunked test also covers a zero-length call after the stream.
    decoder.draw_pcx_chunk(bytes.data(), 0);
}

struct PcxFixture : DisplayFixture {
    PcxFixture() { decoder.begin_pcx_stream(); }
    PcxDecoder decoder{display};
};

class PcxChunking : public ::testing::TestWithParam<size_t> {};

TEST_P(PcxChunking, FullPictureFillsExactlyTheScreen) {
    PcxFixture f;
    f.fill(0xEE);
    const auto pixels = picture(SCREEN_BYTES);
    feed(f.decoder, pcx_stream(640, pixels, true), GetParam());
    const auto mem = f.snapshot();
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), mem.begin()));
    for (size_t i = SCREEN_BYTES; i < mem.size(); ++i) ASSERT_EQ(mem[i], 0xEE) << i;
    EXPECT_EQ(f.decoder.low_res_picture, 0);
    EXPECT_EQ(f.machine.vga.mode(), VideoMode::svga256);
    EXPECT_EQ(f.decoder.pixels_left(), 0u);
    // The cursor ends one past the last pixel: 640 * 480 = 307200 = 4 * 65536 + 45056, which is
    // bank 4, offset 45056.
    EXPECT_EQ(f.decoder.cursor(), (ScreenCursor{4, 45056}));
    Palette tail;
    ASSERT_TRUE(f.decoder.palette_tail(tail));
    for (int i = 0; i < 768; ++i) ASSERT_EQ(tail[i], uint8_t(255 - i)) << i;
}

// A chunk of 1 splits every run code from its value, 127 to 129 and 4096 to 4097 shift boundaries
// by one byte, and 1 << 20 is larger than the whole stream, so the stream arrives in one call.
INSTANTIATE_TEST_SUITE_P(Sizes, PcxChunking, ::testing::Values(4096, 1, 2, 127, 128, 129, 4097, 1u << 20),
                         [](const auto& case_info) { return testing::case_name("Chunk", case_info.param); });

struct RunCase {
    const char* name;
    size_t lead;  // single pixels of value 1 before the run
    std::vector<uint8_t> body;
    size_t cut;              // chunk boundary inside the body (0: none)
    size_t run_at, run_len;  // where the run's pixels land
    uint8_t value;
};

class PcxRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(PcxRuns, LandInLinearOrder) {
    const RunCase& c = GetParam();
    PcxFixture f;
    f.fill(0xEE);
    auto stream = pcx_header(640);
    const auto lead = encode(std::vector<uint8_t>(c.lead, 1));
    stream.insert(stream.end(), lead.begin(), lead.end());
    const size_t body_at = stream.size();
    stream.insert(stream.end(), c.body.begin(), c.body.end());
    // With no cut, the whole stream goes in the first call and the second call gets zero bytes.
    const size_t cut = c.cut ? body_at + c.cut : stream.size();
    f.decoder.draw_pcx_chunk(stream.data(), cut);
    f.decoder.draw_pcx_chunk(stream.data() + cut, stream.size() - cut);
    const auto mem = f.snapshot();
    for (size_t i = 0; i < c.lead; ++i) ASSERT_EQ(mem[i], 1) << i;
    for (size_t i = 0; i < c.run_len; ++i) ASSERT_EQ(mem[c.run_at + i], c.value) << i;
    // The byte after the run must keep the fill, so a run that wrote too many pixels fails.
    EXPECT_EQ(mem[c.run_at + c.run_len], 0xEE);
}

// C0h carries a count of zero, yet its case expects one pixel. BFh is the highest byte drawn as a
// literal. A cut of 1 ends the first chunk right after a run code. 638 + 4 crosses the row end,
// and 65534 + 5 crosses from bank 0 into bank 1. FFh is a run of 63 that must carry its count over
// both the chunk boundary and the bank boundary.
INSTANTIATE_TEST_SUITE_P(
    Codes, PcxRuns,
    ::testing::Values(RunCase{"c0_is_one_pixel", 3, {0xC0, 5}, 0, 3, 1, 5},
                      RunCase{"single_byte", 0, {0xBF}, 0, 0, 1, 0xBF},
                      RunCase{"run_code_ends_chunk", 10, {0xC4, 9}, 1, 10, 4, 9},
                      RunCase{"run_crosses_row_end", 638, {0xC4, 9}, 0, 638, 4, 9},
                      RunCase{"run_crosses_bank", 65534, {0xC5, 9}, 0, 65534, 5, 9},
                      RunCase{"pending_run_crosses_bank", 65534, {0xFF, 9}, 1, 65534, 63, 9}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A grey palette is loaded first. After a 320-resolution stream, the DAC must hold a
// value-initialised Palette, neither the grey nor the stream's tail, and the 5000 extra pixels of
// 9 must not appear past the 320x200 frame.
TEST(PcxDecoder, LowResolutionHeaderSwitchesTo320x200BeforeThePixels) {
    PcxFixture f;
    Palette grey;
    grey.fill(20);
    f.display.load_palette(grey);
    const auto pixels = picture(LOW_RES_BYTES);
    auto more = pixels;
    more.resize(LOW_RES_BYTES + 5000, 9);  // beyond the 320x200 frame
    feed(f.decoder, pcx_stream(320, more, true), 4096);
    EXPECT_EQ(f.machine.vga.mode(), VideoMode::vga256);
    EXPECT_EQ(f.decoder.low_res_picture, 1);
    EXPECT_EQ(f.machine.vga.dac(), Palette{});
    const auto mem = f.snapshot();
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), mem.begin()));
    for (size_t i = LOW_RES_BYTES; i < mem.size(); ++i) ASSERT_EQ(mem[i], 0) << i;
}

TEST(PcxDecoder, HeaderCutAcrossChunksStillDecidesTheMode) {
    PcxFixture f;
    const auto stream = pcx_stream(320, picture(100), false);
    // Thirteen bytes end between the low and high bytes of the resolution (320 is 40h, 01h), so
    // the mode stays unchanged until the second chunk completes the field.
    f.decoder.draw_pcx_chunk(stream.data(), 13);
    EXPECT_EQ(f.machine.vga.mode(), VideoMode::svga256);
    f.decoder.draw_pcx_chunk(stream.data() + 13, stream.size() - 13);
    EXPECT_EQ(f.decoder.low_res_picture, 1);
    EXPECT_EQ(f.machine.vga.mode(), VideoMode::vga256);
    const auto expected = picture(100);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), f.memory()));
}

TEST(PcxDecoder, BeginResetsThePendingRunAndTheCursor) {
    PcxFixture f;
    auto first = pcx_stream(640, std::vector<uint8_t>(10, 4), false);
    first.push_back(0xC8);  // a run code left pending
    f.decoder.draw_pcx_chunk(first.data(), first.size());
    // After the reset, the second stream draws its three 6s from offset 0 again. Pixel 3 keeps the
    // first stream's 4, and the cursor stands at bank 0, offset 3.
    f.decoder.begin_pcx_stream();
    const auto second = pcx_stream(640, std::vector<uint8_t>(3, 6), false);
    f.decoder.draw_pcx_chunk(second.data(), second.size());
    EXPECT_EQ(f.memory()[0], 6);
    EXPECT_EQ(f.memory()[2], 6);
    EXPECT_EQ(f.memory()[3], 4);
    EXPECT_EQ(f.decoder.cursor(), (ScreenCursor{0, 3}));
}

TEST(PcxDecoder, SelectBankIfChangedSkipsTheBankAlreadySelected) {
    PcxFixture f;
    f.decoder.select_bank_if_changed(2);
    EXPECT_EQ(f.machine.vga.window_base(), 2 * BANK_SIZE);
    // Moving the window behind the decoder's back shows the skip compares against the decoder's
    // own record of the last bank, not the hardware: the repeated 2 leaves the window at 0.
    f.machine.vga.set_window_base(0);
    f.decoder.select_bank_if_changed(2);
    EXPECT_EQ(f.machine.vga.window_base(), 0u);
    f.decoder.select_bank_if_changed(3);
    EXPECT_EQ(f.machine.vga.window_base(), 3 * BANK_SIZE);
}

TEST(PcxDecoder, PaletteTailSpansTheLastTwoChunks) {
    PcxFixture f;
    std::vector<uint8_t> stream(5000);
    std::iota(stream.begin(), stream.end(), 0);
    stream[12] = 0x80, stream[13] = 0x02;  // 640
    f.decoder.draw_pcx_chunk(stream.data(), 4096);
    Palette tail;
    f.decoder.draw_pcx_chunk(stream.data() + 4096, 300);
    // The last 768 bytes start at 5000 - 768 = 4232, inside the 300-byte chunk at 4096. The tail
    // therefore takes 164 bytes from that chunk and 604 from the last one.
    f.decoder.draw_pcx_chunk(stream.data() + 4396, 604);
    ASSERT_TRUE(f.decoder.palette_tail(tail));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), stream.end() - 768));
    PcxDecoder fresh(f.display);
    fresh.begin_pcx_stream();
    // Only 700 bytes, fewer than the 768 of a palette, so there is no tail to report.
    fresh.draw_pcx_chunk(stream.data(), 700);
    EXPECT_FALSE(fresh.palette_tail(tail));
}

}  // namespace
}  // namespace zo63
