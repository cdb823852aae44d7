/*
 * Tests the picture converters of the packer: PCX encoding and decoding, turning PNG images into
 * paletted pictures, CEL records and four-plane title screens. PCX tests build a picture in
 * memory, encode it and check header fields, run-length codes and the palette trailer at fixed
 * offsets. CEL and planar tests check byte positions and then decode again to compare pixels. The
 * PNG reader and the PCX and CEL decoders must throw PackError on damaged input.
 */
#include "packer/pictures.h"

#include <gtest/gtest.h>

#include "packer/cel.h"
#include "packer/fixture.h"
#include "packer/pcx.h"
#include "packer/planar.h"
#include "packer/png_io.h"
#include "packer/quantise.h"

namespace zo63 {
namespace {

// Reads a little-endian 16-bit word at offset `at`, as PCX headers and CEL records store them; b
// must hold at least at + 2 bytes.
uint16_t word(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// A uniform 320 × 200 picture with colour 7 everywhere; palette[0] and palette[767] are marked so
// the first and last bytes of the written palette can be located.
TEST(Pcx, LowResolutionHeaderFields) {
    PalettedPicture picture{320, 200, std::vector<uint8_t>(320 * 200, 7), {}};
    picture.palette[0] = 255;
    picture.palette[767] = 9;
    const auto pcx = encode_pcx(picture);
    // PCX header bytes 0 to 3 are manufacturer 10, version 5, encoding 1 (run-length) and 8 bits
    // per pixel.
    EXPECT_EQ(pcx[0], 10);
    EXPECT_EQ(pcx[1], 5);
    EXPECT_EQ(pcx[2], 1);
    EXPECT_EQ(pcx[3], 8);
    EXPECT_EQ(word(pcx, 4), 0);
    EXPECT_EQ(word(pcx, 6), 0);
    // The window is stored as inclusive corners, so a 320 × 200 picture ends at 319, 199.
    EXPECT_EQ(word(pcx, 8), 319);
    EXPECT_EQ(word(pcx, 10), 199);
    EXPECT_EQ(word(pcx, 12), 320);  // the field that picks the display mode
    EXPECT_EQ(word(pcx, 14), 200);
    // One colour plane, and 320 bytes per scan line at offset 66.
    EXPECT_EQ(pcx[65], 1);
    EXPECT_EQ(word(pcx, 66), 320);
    EXPECT_EQ(pcx_resolution_x(pcx), 320);
    // 320 equal pixels a row: runs of 63 x 5 and 5, never across a row end.
    const std::vector<uint8_t> row = {0xFF, 7, 0xFF, 7, 0xFF, 7, 0xFF, 7, 0xFF, 7, 0xC5, 7};
    // Each FFh is the run code C0h + 63 followed by the value 7, and C5h is C0h + 5, so 5 × 63 + 5
    // = 320 pixels fill one row in 12 bytes.
    EXPECT_EQ(std::vector<uint8_t>(pcx.begin() + 128, pcx.begin() + 128 + row.size()), row);
    // 128 header bytes, then 200 rows of 12 bytes, then 769 trailer bytes: 3297 in all.
    ASSERT_EQ(pcx.size(), 128 + 200 * row.size() + 769);
    // The 256-colour palette trailer starts with the 0x0C marker and is followed by 768 palette
    // bytes.
    EXPECT_EQ(pcx[pcx.size() - 769], 0x0C);
    // The palette is written as given, 8 bits a component: palette[0] = 255 comes out unscaled,
    // and the last byte is palette[767] = 9.
    EXPECT_EQ(pcx[pcx.size() - 768], 255);
    EXPECT_EQ(pcx.back(), 9);
}

// Each case is a single-row picture whose width is the row length, so the encoded bytes are
// exactly the code for one row.
TEST(Pcx, RunLengthCodeAsAPcxWriterStoresIt) {
    const struct {
        std::vector<uint8_t> row;
        std::vector<uint8_t> code;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}},  // single bytes below C0h as they are
        {{0xC0}, {0xC1, 0xC0}},  // a single byte from C0h up takes a run code
        {{0xFF, 5}, {0xC1, 0xFF, 5}},
        {{4, 4}, {0xC2, 4}},                          // two equal bytes are a run
        {std::vector<uint8_t>(64, 9), {0xFF, 9, 9}},  // 63 at most a run
        {std::vector<uint8_t>(126, 0xD0), {0xFF, 0xD0, 0xFF, 0xD0}},
    };
    for (const auto& c : cases) {
        const int width = static_cast<int>(c.row.size());
        PalettedPicture picture{width, 1, c.row, {}};
        const auto pcx = encode_pcx(picture);
        // Takes the bytes between the 128-byte header and the 769-byte palette trailer, then
        // checks that decoding brings back the same row.
        EXPECT_EQ(std::vector<uint8_t>(pcx.begin() + 128, pcx.end() - 769), c.code);
        EXPECT_EQ(decode_pcx(pcx, "x").pixels, c.row);
    }
}

// A 4 × 2 picture whose eight distinct values all lie below C0h, so each row is stored as four
// literal bytes.
TEST(Pcx, DamagedFilesAreRefused) {
    PalettedPicture picture{4, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {}};
    const auto good = encode_pcx(picture);
    auto no_marker = good;
    // Clears the 0x0C byte that opens the palette trailer.
    no_marker[no_marker.size() - 769] = 0;
    auto cut = good;
    // Drops four of the eight data bytes, so the data before the trailer no longer fills the 4 × 2
    // picture.
    cut.erase(cut.begin() + 130, cut.begin() + 134);
    // The first damaged copy keeps only 200 bytes, too few to hold the palette trailer.
    for (const auto& bad : {std::vector<uint8_t>(good.begin(), good.begin() + 200), no_marker, cut})
        EXPECT_THROW(decode_pcx(bad, "x"), PackError);
}

// picture_to_pcx accepts 640 × 480, and 320 × 200 only when its third argument is true; 320 × 240
// is refused either way.
TEST(Pictures, SizesOtherThanTheTwoScreensAreRefused) {
    const PngImage full = read_png(fixture_png(640, 480, 3), "a");
    const PngImage low = read_png(fixture_png(320, 200, 3), "b");
    const PngImage odd = read_png(fixture_png(320, 240, 3), "c");
    EXPECT_EQ(pcx_resolution_x(picture_to_pcx(full, "a", true)), 640);
    EXPECT_EQ(pcx_resolution_x(picture_to_pcx(low, "b", true)), 320);
    EXPECT_THROW(picture_to_pcx(low, "b", false), PackError);
    EXPECT_THROW(picture_to_pcx(odd, "c", true), PackError);
}

// Three distinct colours take indexes in order of first appearance: (10,20,30) → 0, (40,50,60) →
// 1, (1,2,3) → 2, and the repeat of the first colour reuses index 0.
TEST(Pictures, TrueColourPictureKeepsItsExactColours) {
    PngImage image{
        2,     2,  {{{10, 20, 30, 255}}, {{40, 50, 60, 255}}, {{10, 20, 30, 255}}, {{1, 2, 3, 255}}},
        false, {}, {}};
    const PalettedPicture p = to_paletted(image);
    EXPECT_EQ(p.pixels, (std::vector<uint8_t>{0, 1, 0, 2}));
    // The palette keeps the exact 8-bit values, with no scaling.
    EXPECT_EQ(std::vector<uint8_t>(p.palette.begin(), p.palette.begin() + 9),
              (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 1, 2, 3}));
}

// Red and green each step by 4 across 64 values, giving 4096 distinct colours, more than 256
// entries can hold, so to_paletted must quantise.
TEST(Pictures, TrueColourPictureOfManyColoursIsQuantised) {
    PngImage image{64, 64, {}, false, {}, {}};
    for (int i = 0; i < 64 * 64; ++i)
        image.rgba.push_back({static_cast<uint8_t>(i % 64 * 4), static_cast<uint8_t>(i / 64 * 4), 128, 255});
    const PalettedPicture p = to_paletted(image);
    ASSERT_EQ(p.pixels.size(), image.rgba.size());
    long error = 0;
    for (size_t i = 0; i < p.pixels.size(); ++i)
        error += std::abs(p.palette[3 * p.pixels[i]] - image.rgba[i][0]);
    EXPECT_LT(error / static_cast<long>(p.pixels.size()), 16);
}

// A 6-bit palette where entry 0 is black and entry 1 is nearly black.
std::array<uint8_t, 768> dark_palette() {
    // Entry 0 stays all zero; entry i is grey min(63, i / 4 + 1), e.g. entries 1 to 3 are 1 and
    // entry 255 would be 64, capped at 63.
    std::array<uint8_t, 768> p{};
    for (int i = 1; i < 256; ++i)
        p[3 * i] = p[3 * i + 1] = p[3 * i + 2] = static_cast<uint8_t>(std::min(63, i / 4 + 1));
    return p;
}

TEST(Cel, ColourZeroIsTransparentOnlyForTransparentPixels) {
    const auto palette = dark_palette();
    // Pixels: fully transparent, opaque black (nearest to entry 0, must not be 0),
    // half transparent white, opaque grey.
    PngImage image{
        4,     1,  {{{0, 0, 0, 0}}, {{0, 0, 0, 255}}, {{255, 255, 255, 128}}, {{128, 128, 128, 255}}},
        false, {}, {}};
    // The record is an 800-byte head (header plus 768-byte palette) followed by one byte per
    // pixel.
    const auto cel = png_to_cel(image, palette);
    ASSERT_EQ(cel.size(), 800u + 4);
    EXPECT_EQ(cel[800], 0);
    // Opaque black is nearest to entry 0, but 0 is kept for transparent pixels, so it takes entry
    // 1, the next darkest.
    EXPECT_EQ(cel[801], 1);
    // Alpha 128 is not fully transparent, so this pixel must not get index 0 either.
    EXPECT_NE(cel[802], 0);
    EXPECT_NE(cel[803], 0);
    EXPECT_EQ(word(cel, 0), 0x9119);
    // Width 4 and height 1 follow the magic word.
    EXPECT_EQ(word(cel, 2), 4);
    EXPECT_EQ(word(cel, 4), 1);
    EXPECT_EQ(cel[10], 8);
    EXPECT_EQ(cel[11], 0);
    // Here 4, the same as the count of pixel bytes after the head.
    EXPECT_EQ(word(cel, 12), 4);
    EXPECT_EQ(std::vector<uint8_t>(cel.begin() + 16, cel.begin() + 32), std::vector<uint8_t>(16, 0));
    // The palette is copied into bytes 32 to 799 as given, still in 6-bit values.
    EXPECT_EQ(std::vector<uint8_t>(cel.begin() + 32, cel.begin() + 800),
              std::vector<uint8_t>(palette.begin(), palette.end()));
}

TEST(Cel, IndexedSourceInTheMenuPaletteKeepsItsIndexes) {
    std::array<uint8_t, 768> menu{};
    const auto eight_bit = fixture_palette();
    // The menu palette is the fixture's 8-bit palette shifted down to 6-bit values, so the PNG's
    // palette matches it entry for entry.
    for (size_t i = 0; i < 768; ++i) menu[i] = eight_bit[i] >> 2;
    const std::vector<uint8_t> pixels = {0, 1, 2, 200, 255, 0};
    const PngImage image = read_png(write_indexed_png(3, 2, pixels, eight_bit, false), "x");
    // Goes PNG → CEL → decoded CEL, so the indexes are compared after a full encode and decode.
    const IndexedImage cel = decode_cel(png_to_cel(image, menu), "x");
    EXPECT_EQ(cel.pixels, pixels);  // index 0 stays 0 (transparent) even where its colour is opaque
}

TEST(Cel, DecodeRefusesDamagedRecords) {
    const IndexedImage image{3, 2, {1, 2, 3, 4, 5, 6}};
    // The good record must decode before the damaged copies are checked.
    const auto good = encode_cel(image, 0, 0, {});
    EXPECT_EQ(decode_cel(good, "x").pixels, image.pixels);
    auto bad_magic = good;
    bad_magic[0] = 0;
    auto bad_size = good;
    bad_size[12] = 7;
    // Refused cases: a changed first byte, byte 12 no longer matching the six pixel bytes, and a
    // record one byte short.
    for (const auto& bad : {bad_magic, bad_size, std::vector<uint8_t>(good.begin(), good.end() - 1)})
        EXPECT_THROW(decode_cel(bad, "x"), PackError);
}

// Each pixel's colour is split into four bit planes, eight pixels a byte, with the leftmost pixel
// in the highest bit; plane k starts at k × PLANE_SIZE.
TEST(Planar, BitsLandInTheirPlanes) {
    std::vector<uint8_t> colours(640 * 480, 0);
    colours[0] = 5;                // planes 0 and 2, leftmost bit of byte 0
    colours[9] = 8;                // plane 3, byte 1, second bit
    colours[640 * 479 + 639] = 3;  // planes 0 and 1, last byte, lowest bit
    const auto planes = encode_planar(colours);
    // Four planes of 640 × 480 / 8 = 38400 bytes each.
    ASSERT_EQ(planes.size(), 153600u);
    EXPECT_EQ(planes[0], 0x80);
    EXPECT_EQ(planes[2 * PLANE_SIZE], 0x80);
    EXPECT_EQ(planes[PLANE_SIZE], 0);
    EXPECT_EQ(planes[3 * PLANE_SIZE + 1], 0x40);
    // The last byte of plane 0 and then the last byte of plane 1 hold the final pixel's colour 3.
    EXPECT_EQ(planes[PLANE_SIZE - 1], 0x01);
    EXPECT_EQ(planes[2 * PLANE_SIZE - 1], 0x01);
    EXPECT_EQ(decode_planar(planes), colours);
}

TEST(Planar, TitleRoundTripMapsToTheSixTitleColours) {
    // The six title colours as 6-bit values.
    const std::array<uint8_t, 18> palette = {51, 51, 51, 41, 28, 23, 0,  0,  0,
                                             39, 54, 42, 16, 16, 16, 32, 32, 32};
    std::vector<uint8_t> colours(640 * 480);
    // (i × 7 + i / 640) % 6 uses all six colours and shifts the pattern from row to row.
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint8_t>((i * 7 + i / 640) % 6);
    std::vector<uint8_t> png_palette(48, 0);
    // widen_dac turns each 6-bit value into the 8-bit value a PNG palette holds; the 16-entry
    // palette keeps entries 6 to 15 black.
    for (size_t i = 0; i < 18; ++i) png_palette[i] = widen_dac(palette[i]);
    // An indexed title in these colours must keep its indexes through png_to_title and
    // decode_planar.
    const PngImage image = read_png(write_indexed_png(640, 480, colours, png_palette, false), "title.png");
    EXPECT_EQ(decode_planar(png_to_title(image, palette)), colours);
    // A true-colour title takes the nearest of the six colours.
    PngImage rgb{640, 480, std::vector<Rgba>(640 * 480, Rgba{250, 250, 250, 255}), false, {}, {}};
    rgb.rgba[1] = {10, 5, 0, 255};
    const auto mapped = decode_planar(png_to_title(rgb, palette));
    // Near-white 250 maps to entry 0, the brightest grey; (10,5,0) maps to entry 2, black.
    EXPECT_EQ(mapped[0], 0);
    EXPECT_EQ(mapped[1], 2);
}

TEST(Png, DamagedFilesAreRefusedWithTheirName) {
    const auto good = fixture_png(8, 8, 1);
    // Cuts: empty, 7 bytes (shorter than the 8-byte PNG signature), 40 bytes, and the whole file
    // minus the 12-byte IEND chunk and one more byte.
    for (size_t cut : {size_t{0}, size_t{7}, size_t{40}, good.size() - 13}) {
        try {
            read_png(std::span(good).first(cut), "pictures/x.png");
            FAIL() << "no error at " << cut;
        } catch (const PackError& e) {
            // Every refusal message must start with the file name given to read_png and ": ".
            EXPECT_TRUE(std::string(e.what()).starts_with("pictures/x.png: ")) << e.what();
        }
    }
}

}  // namespace
}  // namespace zo63
