/*
 * Checks the video card table: which menu key selects which row, a few row contents, and the
 * window base that each card gives for a bank number. Digits 0 to 9 pick rows 0 to 9 and letters A
 * to M, in either case, pick rows 10 to 22. Characters just outside those ranges, and control
 * codes, must give no row. Bank cases pair a row and a bank with the expected linear base, or
 * nullopt when the row is past the table.
 */
#include "display/card_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "support/case_name.h"

namespace zo63 {
namespace {

// One key case: the byte read as a key and the row it must select, or nullopt when the key must be
// ignored.
struct KeyCase {
    uint8_t key;
    std::optional<uint8_t> index;
};

class CardKeys : public ::testing::TestWithParam<KeyCase> {};

// The optionals are compared whole, so an ignored key fails if it returns any row, row 0 included.
TEST_P(CardKeys, SelectsTheRowOrNothing) {
    EXPECT_EQ(card_index_for_key(GetParam().key), GetParam().index);
}

// Each range is pinned at both ends and in both cases, and the characters on either side of each
// range are expected to select no row.
INSTANTIATE_TEST_SUITE_P(Keys, CardKeys,
                         ::testing::Values(KeyCase{'0', 0}, KeyCase{'9', 9}, KeyCase{'A', 10},
                                           KeyCase{'a', 10}, KeyCase{'C', 12},
                                           // 'H' and 'M' are also the cursor-up and cursor-right
                                           // scan codes (48h, 4Dh) read as characters
                                           KeyCase{'H', 17}, KeyCase{'h', 17}, KeyCase{'I', 18},
                                           KeyCase{'i', 18}, KeyCase{'M', 22}, KeyCase{'m', 22},
                                           // ignored: between 9 and A, after M, between Z and a, after m
                                           KeyCase{':', std::nullopt}, KeyCase{'@', std::nullopt},
                                           KeyCase{'N', std::nullopt}, KeyCase{'Z', std::nullopt},
                                           KeyCase{'`', std::nullopt}, KeyCase{'n', std::nullopt},
                                           KeyCase{0x1B, std::nullopt}, KeyCase{0x00, std::nullopt}),
                         [](const auto& case_info) {
                             const uint8_t key = case_info.param.key;
                             // Test names may only hold letters, digits and underscores, so an
                             // alphanumeric key names its case by itself, while punctuation and
                             // control codes are named through testing::hex.
                             return std::isalnum(key) ? testing::case_name("Key", std::string(1, char(key)))
                                                      : testing::case_name("Code", testing::hex(key));
                         });

TEST(CardTable, RowsCarryTheirKeysAndModeWords) {
    // With exactly 23 rows, keys 0 to 9 and A to M cover the table with no gap. The loop then
    // requires each row's own key to map back to that row's index, for example row 17 carries 'H'.
    ASSERT_EQ(VIDEO_CARDS.size(), 23u);
    for (size_t i = 0; i < VIDEO_CARDS.size(); ++i)
        EXPECT_EQ(card_index_for_key(static_cast<uint8_t>(VIDEO_CARDS[i].key)), i) << i;
    // The VESA row holds the same word for all three resolutions.
    const VideoCard& vesa = VIDEO_CARDS[VESA_CARD];
    EXPECT_EQ(vesa.mode_640x480, 0x4F02);
    EXPECT_EQ(vesa.mode_640x400, 0x4F02);
    EXPECT_EQ(vesa.mode_800x600, 0x4F02);
    // The Everex row differs by resolution: 0 for both 640-wide modes and 1 for 800x600.
    const VideoCard& everex = VIDEO_CARDS[EVEREX_CARD];
    EXPECT_EQ(everex.mode_640x480, 0);
    EXPECT_EQ(everex.mode_640x400, 0);
    EXPECT_EQ(everex.mode_800x600, 1);
    // Spot checks of rows 17, 22 and 11 pin their text and words, so a row shifted within the
    // table is caught.
    EXPECT_EQ(VIDEO_CARDS[17].menu_text, "CiRRUS LOGiC");
    EXPECT_EQ(VIDEO_CARDS[17].mode_640x480, 0x5F);
    EXPECT_EQ(VIDEO_CARDS[22].mode_640x480, 0x5B);
    EXPECT_EQ(VIDEO_CARDS[11].mode_640x400, 0x2E);
}

// A card row, a bank number, and the expected window base in bytes, or nullopt for a row outside
// the table.
struct BaseCase {
    uint8_t card;
    uint8_t bank;
    std::optional<uint32_t> base;
};

class BankBase : public ::testing::TestWithParam<BaseCase> {};

TEST_P(BankBase, FollowsTheCardsBankBits) {
    EXPECT_EQ(bank_window_base(GetParam().card, GetParam().bank), GetParam().base);
}

// Worked example: card 0, bank 4 gives 4 x 65,536 = 0x40000. Bank 16 wraps to 0, because (16 x 16)
// & FFh = 0 in 4 KB units. On Everex, bank 5 (binary 101) keeps only bit 0 and gives 0x10000.
// Cards differ in where they wrap: card 11 wraps at 8, card 10 at 64, and card 15 still reaches
// 0x100000 at bank 16.
INSTANTIATE_TEST_SUITE_P(Cards, BankBase,
                         ::testing::Values(BaseCase{0, 1, 0x10000}, BaseCase{0, 4, 0x40000},
                                           BaseCase{0, 16, 0},        // (16 x 16) & FFh = 0 in 4 KB units
                                           BaseCase{1, 4, 0x40000},   // VESA: position 64 in 4 KB units
                                           BaseCase{12, 3, 0x30000},  // Everex: bank bits 0 and 1 only
                                           BaseCase{12, 4, 0}, BaseCase{12, 5, 0x10000}, BaseCase{11, 8, 0},
                                           BaseCase{11, 7, 0x70000}, BaseCase{10, 64, 0},
                                           BaseCase{14, 15, 0xF0000}, BaseCase{3, 16, 0},
                                           BaseCase{21, 17, 0x10000}, BaseCase{15, 16, 0x100000},
                                           BaseCase{23, 1, std::nullopt}, BaseCase{255, 0, std::nullopt}),
                         [](const auto& case_info) {
                             return testing::case_name("Card", case_info.param.card, "Bank",
                                                       case_info.param.bank);
                         });

}  // namespace
}  // namespace zo63
