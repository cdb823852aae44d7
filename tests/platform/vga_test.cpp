/*
 * Checks the Vga model one behaviour at a time: mode sets through the BIOS, VESA and Everex entry
 * points, the DAC, the SVGA window, planar writes, the visible-state snapshot, BIOS text output,
 * and text blink and cursor timing. Each test builds its own Vga, sets a mode, writes through the
 * window, the planes or the text page, and then either reads memory back or renders a Frame.
 * Rendered pixels are compared against dac_rgb() entries, so the expected colours follow the DAC's
 * default tables rather than fixed numbers. Every mode set is expected to reset the memory, the
 * window, the refresh flag and the DAC, so tests set the mode first.
 */
#include "platform/vga.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fonts/fonts.h"
#include "support/case_name.h"

namespace zo63 {
namespace {

// Widens a 6-bit DAC component to 8 bits by shifting it left two places and copying its top two
// bits into the bottom two, then packs the result as 0xRRGGBB. For example 63 gives 252|3 = 255,
// and 42 gives 168|2 = 170.
uint32_t rgb6(int r, int g, int b) {
    auto widen = [](int v) { return static_cast<uint32_t>(v << 2 | v >> 4); };
    return widen(r) << 16 | widen(g) << 8 | widen(b);
}

// One way into a mode: the entry point to call, the VideoMode it must produce, and the frame size
// a render must give in that mode.
struct ModeCase {
    const char* name;
    void (*set)(Vga&);
    VideoMode mode;
    int width, height;
};

// Several BIOS, VESA and Everex numbers are expected to reach the same svga256 640x480 mode, and
// text mode renders as a 640x400 frame.
const ModeCase MODE_CASES[] = {
    {"bios_03", [](Vga& v) { v.bios_set_mode(0x03); }, VideoMode::text, 640, 400},
    {"bios_12", [](Vga& v) { v.bios_set_mode(0x12); }, VideoMode::planar16, 640, 480},
    {"bios_13", [](Vga& v) { v.bios_set_mode(0x13); }, VideoMode::vga256, 320, 200},
    {"bios_5F", [](Vga& v) { v.bios_set_mode(0x5F); }, VideoMode::svga256, 640, 480},
    {"bios_53", [](Vga& v) { v.bios_set_mode(0x53); }, VideoMode::svga256, 640, 480},
    {"bios_5B", [](Vga& v) { v.bios_set_mode(0x5B); }, VideoMode::svga256, 640, 480},
    {"vesa_101", [](Vga& v) { v.vesa_set_mode(0x101); }, VideoMode::svga256, 640, 480},
    {"everex_30", [](Vga& v) { v.everex_set_mode(0x30); }, VideoMode::svga256, 640, 480},
    {"everex_31", [](Vga& v) { v.everex_set_mode(0x31); }, VideoMode::svga256, 640, 480},
};

class VgaModes : public ::testing::TestWithParam<ModeCase> {};

// Dirties every piece of state a mode set must reset, starting from mode 13h: all memory, all four
// planes, the text page, the window base, refresh, and DAC entry 0. Each check after the mode set
// then proves that one piece was reset.
TEST_P(VgaModes, ModeSetEntersTheModeClearsMemoryAndTurnsTheDisplayOn) {
    const ModeCase& c = GetParam();
    Vga vga;
    vga.bios_set_mode(0x13);
    std::fill_n(vga.memory(), Vga::VIDEO_MEMORY_SIZE, 0x5A);
    vga.set_map_mask(0x0F);
    // 38400 bytes per plane is 80 bytes per row times 480 rows, the size of a 640x480 planar
    // screen.
    for (int i = 0; i < 38400; ++i) vga.planar_write(static_cast<uint16_t>(i), 0xFF);
    std::fill_n(vga.text_page(), Vga::TEXT_PAGE_SIZE, 0x41);
    vga.set_window_base(0x30000);
    vga.set_refresh(false);
    // Entry 0 is set to red so that reading back a zero red component shows the mode set reloaded
    // the DAC.
    uint8_t red[3] = {63, 0, 0};
    vga.dac_write(0, 1, red);

    c.set(vga);
    EXPECT_EQ(vga.mode(), c.mode);
    EXPECT_TRUE(vga.refresh_on());
    EXPECT_EQ(vga.window_base(), 0u);
    EXPECT_TRUE(
        std::all_of(vga.memory(), vga.memory() + Vga::VIDEO_MEMORY_SIZE, [](uint8_t b) { return b == 0; }));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(vga.plane(k)[100], 0);
    // A cleared text page holds spaces with attribute 07h in each character and attribute pair.
    EXPECT_EQ(vga.text_page()[0], 0x20);
    EXPECT_EQ(vga.text_page()[1], 0x07);
    uint8_t entry0[3];
    vga.dac_read(0, 1, entry0);
    EXPECT_EQ(entry0[0], 0);

    // render sizes the frame itself, so width, height and pixel count all come from the mode.
    Frame frame;
    vga.render(frame);
    EXPECT_EQ(frame.width, c.width);
    EXPECT_EQ(frame.height, c.height);
    EXPECT_EQ(frame.pixels.size(), static_cast<size_t>(c.width) * c.height);
}

INSTANTIATE_TEST_SUITE_P(All, VgaModes, ::testing::ValuesIn(MODE_CASES),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Vga, UnknownModeNumbersChangeNothing) {
    Vga vga;
    vga.bios_set_mode(0x13);
    // A marker byte, so a mode set that cleared memory would show here.
    vga.memory()[5] = 9;
    vga.bios_set_mode(0x04);
    vga.bios_set_mode(0x5E);  // a 640x400 mode of the table
    vga.vesa_set_mode(0x103);
    vga.everex_set_mode(0x32);
    EXPECT_EQ(vga.mode(), VideoMode::vga256);
    EXPECT_EQ(vga.memory()[5], 9);
}

// 0x8101 is mode 0x101 with bit 15 set; the mode is entered but the byte at 1234 is expected to
// survive.
TEST(Vga, VesaModeWithBit15KeepsMemory) {
    Vga vga;
    vga.memory()[1234] = 77;
    vga.vesa_set_mode(0x8101);
    EXPECT_EQ(vga.mode(), VideoMode::svga256);
    EXPECT_EQ(vga.memory()[1234], 77);
}

// Two entries of three bytes each; each byte keeps only its low six bits, so 0xFF gives 0x3F, 0x40
// and 0x80 give 0, and 0xC1 gives 0x01.
TEST(Vga, DacWriteMasksToSixBitsAndReadsBack) {
    Vga vga;
    const uint8_t in[6] = {0xFF, 0x40, 0x3F, 0x80, 0xC1, 0x00};
    vga.dac_write(10, 2, in);
    uint8_t out[6];
    vga.dac_read(10, 2, out);
    const uint8_t expected[6] = {0x3F, 0x00, 0x3F, 0x00, 0x01, 0x00};
    EXPECT_EQ(0, std::memcmp(out, expected, 6));
}

// Starting at 250 with 10 entries, only entries 250..255 exist: 6 entries, 18 bytes. Both the
// write and the read stop there, so out[18..29] keep their 0xEE fill.
TEST(Vga, DacBlockPastEntry255IsCutAtTheEnd) {
    Vga vga;
    std::vector<uint8_t> in(30, 20);
    vga.dac_write(250, 10, in.data());
    std::vector<uint8_t> out(30, 0xEE);
    vga.dac_read(250, 10, out.data());
    for (int i = 0; i < 18; ++i) EXPECT_EQ(out[i], 20);
    for (int i = 18; i < 30; ++i) EXPECT_EQ(out[i], 0xEE) << "read past the DAC at " << i;
    // Starts outside 0..255 must return; nothing is checked after these calls.
    vga.dac_write(256, 1, in.data());
    vga.dac_write(-1, 1, in.data());
}

// The counter is expected to grow strictly on both a DAC write and a mode set.
TEST(Vga, DacGenerationChangesOnEveryWriteAndModeSet) {
    Vga vga;
    uint64_t g = vga.dac_generation();
    uint8_t rgb[3] = {1, 2, 3};
    vga.dac_write(0, 1, rgb);
    EXPECT_GT(vga.dac_generation(), g);
    g = vga.dac_generation();
    vga.bios_set_mode(0x13);
    EXPECT_GT(vga.dac_generation(), g);
}

// A mode, a DAC entry, and the 6-bit red, green and blue values it must hold right after that mode
// is set.
struct DefaultColourCase {
    uint8_t mode;
    int entry;
    int r, g, b;
};

class VgaDefaultDac : public ::testing::TestWithParam<DefaultColourCase> {};

TEST_P(VgaDefaultDac, ModeSetLoadsTheBiosColours) {
    const auto& c = GetParam();
    Vga vga;
    vga.bios_set_mode(c.mode);
    uint8_t rgb[3];
    vga.dac_read(c.entry, 1, rgb);
    EXPECT_EQ(rgb[0], c.r);
    EXPECT_EQ(rgb[1], c.g);
    EXPECT_EQ(rgb[2], c.b);
}

INSTANTIATE_TEST_SUITE_P(Table, VgaDefaultDac,
                         ::testing::Values(
                             // EGA set in the 16-colour modes: entry 14h brown, 38h dark grey.
                             DefaultColourCase{0x12, 0x01, 0, 0, 42},
                             DefaultColourCase{0x12, 0x14, 42, 21, 0},
                             DefaultColourCase{0x12, 0x38, 21, 21, 21},
                             DefaultColourCase{0x03, 0x3F, 63, 63, 63}, DefaultColourCase{0x12, 100, 0, 0, 0},
                             // VGA table in the 256-colour modes.
                             DefaultColourCase{0x13, 6, 42, 21, 0}, DefaultColourCase{0x13, 8, 21, 21, 21},
                             DefaultColourCase{0x13, 15, 63, 63, 63}, DefaultColourCase{0x13, 16, 0, 0, 0},
                             DefaultColourCase{0x13, 23, 24, 24, 24}, DefaultColourCase{0x13, 31, 63, 63, 63},
                             DefaultColourCase{0x13, 32, 0, 0, 63}, DefaultColourCase{0x13, 33, 16, 0, 63},
                             DefaultColourCase{0x13, 40, 63, 0, 0}, DefaultColourCase{0x13, 44, 63, 63, 0},
                             DefaultColourCase{0x13, 48, 0, 63, 0}, DefaultColourCase{0x13, 55, 0, 16, 63},
                             DefaultColourCase{0x13, 56, 31, 31, 63}, DefaultColourCase{0x5F, 104, 0, 0, 28},
                             DefaultColourCase{0x5F, 176, 0, 0, 16}, DefaultColourCase{0x5F, 247, 11, 12, 16},
                             DefaultColourCase{0x5F, 248, 0, 0, 0}),
                         [](const auto& case_info) {
                             return testing::case_name("Mode", testing::hex(case_info.param.mode), "Entry",
                                                       case_info.param.entry);
                         });

// With refresh off, a render is all zero pixels while writes through the window still reach
// memory. Once refresh is back on, colour 15 renders through the DAC as rgb6(63,63,63).
TEST(Vga, RefreshOffRendersBlackWhileMemoryStaysWritable) {
    Vga vga;
    vga.bios_set_mode(0x5F);
    vga.set_refresh(false);
    std::fill_n(vga.window(), Vga::WINDOW_SIZE, 15);
    Frame frame;
    vga.render(frame);
    EXPECT_TRUE(std::all_of(frame.pixels.begin(), frame.pixels.end(), [](uint32_t p) { return p == 0; }));
    EXPECT_EQ(vga.memory()[0], 15);
    vga.set_refresh(true);
    vga.render(frame);
    EXPECT_EQ(frame.pixels[0], rgb6(63, 63, 63));
}

// A base of 3*65536 maps window[5] to memory[196613]. A base past the end is clamped to
// VIDEO_MEMORY_SIZE - WINDOW_SIZE so the whole window stays inside memory.
TEST(Vga, WindowShowsMemoryFromTheBaseAndStaysInside) {
    Vga vga;
    vga.bios_set_mode(0x5F);
    vga.set_window_base(3 * 65536);
    vga.window()[5] = 42;
    EXPECT_EQ(vga.memory()[3 * 65536 + 5], 42);
    vga.set_window_base(0xFFFFFFFF);
    EXPECT_EQ(vga.window_base(), Vga::VIDEO_MEMORY_SIZE - Vga::WINDOW_SIZE);
}

// The visible state, which the window and the page compare at every frame to
// skip unchanged pictures, sees a change of any visible byte, and only those.
struct PokeCase {
    const char* name;
    uint16_t mode;
    void (*poke)(Vga&);
    // Whether the poke must make visible_state_is report a mismatch.
    bool visible;
};

// Splits a linear address into a 64 KiB aligned window base and an offset, so 66536 gives base
// 65536 and offset 1000. XOR with 0x5A always changes the byte.
void svga_poke(Vga& vga, uint32_t address) {
    vga.set_window_base(address & ~0xFFFFu);
    vga.window()[address & 0xFFFF] ^= 0x5A;
}

// Selects a single plane through the map mask. The mode set has cleared the planes, so writing
// 0x81 is always a change.
void plane_poke(Vga& vga, int plane, uint16_t offset) {
    vga.set_map_mask(static_cast<uint8_t>(1 << plane));
    vga.planar_write(offset, 0x81);
}

// The visible extent per mode: 640*480 = 307200 bytes in svga256, 64000 in 13h, 80*480 = 38400
// bytes per plane in 12h, and 80*25*2 = 4000 bytes of text page. One byte past each picture must
// not count.
const PokeCase POKE_CASES[] = {
    {"SvgaFirstByte", 0x5F, [](Vga& v) { svga_poke(v, 0); }, true},
    {"SvgaByte63", 0x5F, [](Vga& v) { svga_poke(v, 63); }, true},
    {"SvgaByte64", 0x5F, [](Vga& v) { svga_poke(v, 64); }, true},
    {"SvgaSecondBank", 0x5F, [](Vga& v) { svga_poke(v, 65536 + 1000); }, true},
    {"SvgaLastByte", 0x5F, [](Vga& v) { svga_poke(v, 640 * 480 - 1); }, true},
    {"SvgaPastThePicture", 0x5F, [](Vga& v) { svga_poke(v, 640 * 480); }, false},
    {"Mode13LastByte", 0x13, [](Vga& v) { v.window()[63999] = 9; }, true},
    {"Mode13PastThePicture", 0x13, [](Vga& v) { v.window()[64000] = 9; }, false},
    {"PlanarFirstPlane", 0x12, [](Vga& v) { plane_poke(v, 0, 0); }, true},
    {"PlanarLastByteOfLastPlane", 0x12, [](Vga& v) { plane_poke(v, 3, 80 * 480 - 1); }, true},
    {"TextLastAttribute", 0x03, [](Vga& v) { v.text_page()[4000 - 1] ^= 0x70; }, true},
};

class VgaVisibleState : public ::testing::TestWithParam<PokeCase> {};

// Snapshots page 0 and checks the snapshot matches itself, so the only mismatch afterwards can
// come from the poke.
TEST_P(VgaVisibleState, SeesAChangeOfAnyVisibleByte) {
    Vga vga;
    vga.bios_set_mode(GetParam().mode);
    std::vector<uint8_t> state;
    vga.visible_state(state, 0);
    ASSERT_TRUE(vga.visible_state_is(state, 0));
    GetParam().poke(vga);
    EXPECT_EQ(vga.visible_state_is(state, 0), !GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Pokes, VgaVisibleState, ::testing::ValuesIn(POKE_CASES),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct MaskCase {
    uint8_t mask;
    int colour;  // colour of the written pixels when 0xFF goes through the mask
};

class VgaPlanar : public ::testing::TestWithParam<MaskCase> {};

// In mode 12h a row is 80 bytes, so offset 802 is row 10, byte 2, which covers pixels 16..23. 0xF0
// sets the high four bits, which are pixels 16..19. Each plane must hold 0xF0 only if its bit is
// in the mask.
TEST_P(VgaPlanar, WritesReachOnlyThePlanesInTheMapMask) {
    Vga vga;
    vga.bios_set_mode(0x12);
    vga.set_map_mask(GetParam().mask);
    vga.planar_write(80 * 10 + 2, 0xF0);  // row 10, pixels 16-19 set, 20-23 not
    for (int k = 0; k < 4; ++k) EXPECT_EQ(vga.plane(k)[802], (GetParam().mask >> k & 1) ? 0xF0 : 0) << k;
    Frame frame;
    vga.render(frame);
    const auto dac = vga.dac_rgb();
    // The 16 planar colours are expected to reach the DAC through these entries: colour 6 goes to
    // 0x14, and colours 8..15 go to 0x38..0x3F.
    static constexpr uint8_t ATTRIBUTE[16] = {0,    1,    2,    3,    4,    5,    0x14, 7,
                                              0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    EXPECT_EQ(frame.pixels[10 * 640 + 16], dac[ATTRIBUTE[GetParam().colour]]);
    EXPECT_EQ(frame.pixels[10 * 640 + 19], dac[ATTRIBUTE[GetParam().colour]]);
    EXPECT_EQ(frame.pixels[10 * 640 + 20], dac[0]);
}

// Mask 0xF3 has bits above the four planes set; only planes 0 and 1 take the write, which gives
// colour 3.
INSTANTIATE_TEST_SUITE_P(Masks, VgaPlanar,
                         ::testing::Values(MaskCase{0x01, 1}, MaskCase{0x02, 2}, MaskCase{0x04, 4},
                                           MaskCase{0x08, 8}, MaskCase{0x06, 6}, MaskCase{0x0F, 15},
                                           MaskCase{0x00, 0}, MaskCase{0xF3, 3}),
                         [](const auto& case_info) {
                             return testing::case_name("Mask", testing::hex(case_info.param.mask));
                         });

// Fills the whole screen with colour 15 first, so the glyph background must be drawn as colour 0
// and not left untouched. Two glyphs at row 12, column 4 with colour 5 leave the cursor at column
// 6.
TEST(Vga, WriteStringDrawsRomGlyphsInColourOnColourZeroAndMovesTheCursor) {
    Vga vga;
    vga.bios_set_mode(0x12);
    vga.set_map_mask(0x0F);
    for (int i = 0; i < 38400; ++i) vga.planar_write(static_cast<uint16_t>(i), 0xFF);  // colour 15 everywhere
    const uint8_t text[] = {'A', 0xC9};
    vga.bios_write_string(text, 2, 12, 4, 5);
    EXPECT_EQ(vga.cursor_row(), 12);
    EXPECT_EQ(vga.cursor_column(), 6);
    Frame frame;
    vga.render(frame);
    const auto dac = vga.dac_rgb();
    const FontTable& font = rom_font_8x16();
    for (int g = 0; g < 2; ++g) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Each cell is 8x16 from the ROM font, and the top bit of each font byte is the
                // leftmost pixel.
                bool on = font[text[g] * 16 + y] & (0x80 >> x);
                uint32_t pixel = frame.pixels[(12 * 16 + y) * 640 + (4 + g) * 8 + x];
                ASSERT_EQ(pixel, on ? dac[5] : dac[0]) << g << "," << x << "," << y;
            }
        }
    }
    // Column 6 still shows colour 15, which maps to DAC entry 0x3F.
    EXPECT_EQ(frame.pixels[(12 * 16) * 640 + 6 * 8], dac[0x3F]);  // the next cell is untouched
}

TEST(Vga, WriteStringPastTheLastColumnWrapsAndPastTheLastRowScrolls) {
    Vga vga;
    vga.bios_set_mode(0x03);
    const uint8_t text[] = {'x', 'y', 'z'};
    vga.bios_write_string(text, 3, 24, 79, 0x1E);
    // 'x' at 24,79; the wrap scrolls the page up, so 'x' ends on row 23, 'y' 'z' on row 24.
    EXPECT_EQ(vga.text_page()[(23 * 80 + 79) * 2], 'x');
    EXPECT_EQ(vga.text_page()[(24 * 80 + 0) * 2], 'y');
    // The attribute sits in the odd byte of each character and attribute pair.
    EXPECT_EQ(vga.text_page()[(24 * 80 + 1) * 2 + 1], 0x1E);
    EXPECT_EQ(vga.cursor_row(), 24);
    EXPECT_EQ(vga.cursor_column(), 2);
}

// std::string built from a literal stops before its terminating NUL, so eight characters go to
// bios_teletype. After 'a' and 'b', backspace returns to column 1 and 'c' overwrites 'b'. CR and
// LF move to row 1, 'd' lands at offset 160 (80 cells times 2 bytes), and BEL neither prints nor
// moves. The 0x4F set beforehand must stay, because teletype in text mode keeps the attribute
// already there.
TEST(Vga, TeletypeHandlesControlCharactersAndKeepsTheAttributeInTextMode) {
    Vga vga;
    vga.bios_set_mode(0x03);
    vga.text_page()[1] = 0x4F;
    for (uint8_t ch : std::string("ab\bc\r\nd\a")) vga.bios_teletype(ch);
    EXPECT_EQ(vga.text_page()[0], 'a');
    EXPECT_EQ(vga.text_page()[1], 0x4F);
    EXPECT_EQ(vga.text_page()[2], 'c');
    EXPECT_EQ(vga.text_page()[160], 'd');
    EXPECT_EQ(vga.cursor_row(), 1);
    EXPECT_EQ(vga.cursor_column(), 1);
}

// Mode 12h has 480/16 = 30 text rows; from an off-screen cursor the character is expected to leave
// the cursor at row 29, column 1.
TEST(Vga, TeletypeWithAHiddenCursorStaysOnTheScreen) {
    Vga vga;
    vga.bios_set_mode(0x12);
    vga.set_cursor(200, 200);
    vga.bios_teletype('Q', 2);
    EXPECT_EQ(vga.cursor_row(), 29);
    EXPECT_EQ(vga.cursor_column(), 1);
}

// Attribute 0x9C means blink bit set, background 1 and foreground 0xC, which shows through entry
// 0x3C. The foreground is expected for frames 0..15, background for 16..31, and foreground again
// at 32. The cursor is parked on row 25 so it cannot cover the sampled pixel.
TEST(Vga, TextBlinkHidesTheForegroundEverySixteenFrames) {
    Vga vga;
    vga.bios_set_mode(0x03);
    vga.set_cursor(25, 0);      // hidden
    vga.text_page()[0] = 0xDB;  // full block
    vga.text_page()[1] = 0x9C;  // blinking light red on blue
    const auto dac = vga.dac_rgb();
    Frame frame;
    struct {
        uint64_t frame;
        uint32_t expected;
    } cases[] = {{0, dac[0x3C]}, {15, dac[0x3C]}, {16, dac[1]}, {31, dac[1]}, {32, dac[0x3C]}};
    for (const auto& c : cases) {
        vga.render(frame, c.frame);
        EXPECT_EQ(frame.pixels[5 * 640 + 3], c.expected) << c.frame;
    }
}

TEST(Vga, TextCursorBlinksAndARowPast24HidesIt) {
    Vga vga;
    vga.bios_set_mode(0x03);
    vga.set_cursor(2, 3);
    const auto dac = vga.dac_rgb();
    Frame frame;
    const size_t pixel = (2 * 16 + 15) * 640 + 3 * 8;
    vga.render(frame, 0);
    EXPECT_EQ(frame.pixels[pixel], dac[7]);
    vga.render(frame, 8);
    EXPECT_EQ(frame.pixels[pixel], dac[0]);
    vga.set_cursor(25, 3);
    vga.render(frame, 0);
    EXPECT_EQ(frame.pixels[pixel], dac[0]);
}

// 199*320+319 = 63999 is the last pixel; DAC entry 40 is 63,0,0 in mode 13h, and entry 0 renders
// as 0.
TEST(Vga, Mode13hShowsTheFirst64000BytesThroughTheDac) {
    Vga vga;
    vga.bios_set_mode(0x13);
    vga.window()[199 * 320 + 319] = 40;
    Frame frame;
    vga.render(frame);
    EXPECT_EQ(frame.pixels.back(), rgb6(63, 0, 0));
    EXPECT_EQ(frame.pixels.front(), 0u);
}

}  // namespace
}  // namespace zo63
