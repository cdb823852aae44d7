/*
 * Checks the reader font's Hungarian substitutions against the ROM 8x16 font. Every listed code
 * must differ from its ROM glyph, carry one ink stroke per accent row for an acute and two for a
 * double acute, sit in the expected rows, and share its glyph with the other codes of the same
 * letter. Every code outside HUNGARIAN_SUBSTITUTIONS must stay identical to the ROM glyph.
 */
#include <gtest/gtest.h>

#include "font_test_util.h"
#include "fonts/font_build.h"
#include "fonts/fonts.h"

namespace zo63 {
namespace {

using font_test::ink_runs;

enum class Accent { acute, double_acute };

struct LetterCase {
    uint8_t code;
    const char* name;
    Accent accent;
    bool capital;
    uint8_t plain;  // code page 437 code of the letter without accent
};

// Several codes stand for the same letter: 8Ah, 99h and A7h are all O double acute.
const LetterCase LETTERS[] = {
    {0x8A, "O double acute", Accent::double_acute, true, 'O'},
    {0x8B, "o double acute", Accent::double_acute, false, 'o'},
    {0x8F, "A acute", Accent::acute, true, 'A'},
    {0x93, "o double acute", Accent::double_acute, false, 'o'},
    {0x96, "u double acute", Accent::double_acute, false, 'u'},
    {0x99, "O double acute", Accent::double_acute, true, 'O'},
    {0xA7, "O double acute", Accent::double_acute, true, 'O'},
    {0xB5, "A acute", Accent::acute, true, 'A'},
    {0xD6, "I acute", Accent::acute, true, 'I'},
    {0xE0, "O acute", Accent::acute, true, 'O'},
    {0xE9, "U acute", Accent::acute, true, 'U'},
    {0xEB, "U double acute", Accent::double_acute, true, 'U'},
    {0xFB, "u double acute", Accent::double_acute, false, 'u'},
};

class HungarianLetterTest : public ::testing::TestWithParam<LetterCase> {};

// Rows above the letter body that carry the accent.
std::pair<int, int> accent_rows(const Glyph& g, bool capital) {
    // Capitals keep their accent in rows 0 to ACCENT_LAST_ROW. For small letters, the accent is
    // the first block of consecutive non-blank rows.
    if (capital) return {0, ACCENT_LAST_ROW};
    int first = 0;
    while (first < GLYPH_HEIGHT && g[first] == 0) ++first;
    int last = first;
    while (last + 1 < GLYPH_HEIGHT && g[last + 1] != 0) ++last;
    return {first, last};
}

TEST_P(HungarianLetterTest, ReplacesTheCodePage437Glyph) {
    const LetterCase& c = GetParam();
    EXPECT_NE(glyph_rows(reader_font(), c.code), glyph_rows(rom_font_8x16(), c.code)) << c.name;
}

TEST_P(HungarianLetterTest, AccentHasOneStrokeForAcuteAndTwoForDoubleAcute) {
    const LetterCase& c = GetParam();
    Glyph g = glyph_rows(reader_font(), c.code);
    auto [first, last] = accent_rows(g, c.capital);
    // ink_runs counts runs of set bits, so 0x18 gives 1 and 0x66 gives 2.
    int strokes = c.accent == Accent::acute ? 1 : 2;
    for (int r = first; r <= last; ++r) EXPECT_EQ(ink_runs(g[r]), strokes) << c.name << " row " << r;
    EXPECT_EQ(g[last + 1], 0) << c.name << ": accent must stand clear of the letter";
}

// Capitals: accent in rows 0-1, body in rows 3-11. Small letters: the body
// of the plain letter under the accent.
TEST_P(HungarianLetterTest, LetterSitsInItsRows) {
    const LetterCase& c = GetParam();
    Glyph g = glyph_rows(reader_font(), c.code);
    if (c.capital) {
        EXPECT_NE(g[0] | g[1], 0);
        EXPECT_EQ(g[2], 0);
        for (int r = CAPITAL_BODY_FIRST_ROW; r <= CAPITAL_BODY_LAST_ROW; ++r)
            EXPECT_NE(g[r], 0) << c.name << " row " << r;
        for (int r = CAPITAL_BODY_LAST_ROW + 1; r < GLYPH_HEIGHT; ++r)
            EXPECT_EQ(g[r], 0) << c.name << " row " << r;
    } else {
        Glyph plain = glyph_rows(rom_font_8x16(), c.plain);
        // Rows from two below the accent's last row down to the bottom must match the plain
        // letter's ROM glyph.
        for (int r = accent_rows(g, false).second + 2; r < GLYPH_HEIGHT; ++r)
            EXPECT_EQ(g[r], plain[r]) << c.name << " row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(ReaderFont, HungarianLetterTest, ::testing::ValuesIn(LETTERS),
                         [](const auto& case_info) {
                             // Parameter names may only hold letters, digits and underscores, so
                             // each code is written as x8A and so on.
                             char name[8];
                             std::snprintf(name, sizeof name, "x%02X", case_info.param.code);
                             return std::string(name);
                         });

TEST(ReaderFont, CodesOfTheSameLetterShareOneGlyph) {
    // Each group's codes must match the glyph of the group's first code, row for row.
    const std::vector<std::vector<uint8_t>> same = {
        {0x8A, 0x99, 0xA7}, {0x8B, 0x93}, {0x8F, 0xB5}, {0x96, 0xFB}};
    for (const auto& group : same)
        for (uint8_t code : group)
            EXPECT_EQ(glyph_rows(reader_font(), code), glyph_rows(reader_font(), group[0]))
                << std::hex << int(code);
}

TEST(ReaderFont, CapitalsWithTheSamePlainLetterShareTheBody) {
    const std::pair<uint8_t, uint8_t> pairs[] = {{0xE0, 0x99}, {0xE9, 0xEB}};  // Ó/Ő, Ú/Ű
    for (auto [a, b] : pairs) {
        Glyph ga = glyph_rows(reader_font(), a), gb = glyph_rows(reader_font(), b);
        // Rows 0-1 hold the accents, which differ between the two letters; from row 2 down the
        // bodies must be equal.
        EXPECT_TRUE(std::equal(ga.begin() + 2, ga.end(), gb.begin() + 2)) << std::hex << int(a);
    }
}

TEST(ReaderFont, EveryOtherCodeIsTheRomGlyph) {
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        // Codes in HUNGARIAN_SUBSTITUTIONS are skipped; each other code must equal the ROM glyph.
        bool substituted = std::any_of(HUNGARIAN_SUBSTITUTIONS.begin(), HUNGARIAN_SUBSTITUTIONS.end(),
                                       [&](const HungarianLetter& h) { return h.code == code; });
        if (substituted) continue;
        EXPECT_EQ(glyph_rows(reader_font(), uint8_t(code)), glyph_rows(rom_font_8x16(), uint8_t(code)))
            << std::hex << code;
    }
}

}  // namespace
}  // namespace zo63
