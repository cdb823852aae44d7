/*
 * Pins down case_name and spelled with worked examples: joining parts, dropping punctuation,
 * integer and bool parts, the spelled minus, the Empty fallback and the words spelled for
 * punctuation and control characters.
 */
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zo63::testing {
namespace {

TEST(CaseName, JoinsPartsAndKeepsOnlyLettersAndDigits) {
    EXPECT_EQ(case_name("Card", 12, "Bank", 4), "Card_12_Bank_4");
    EXPECT_EQ(case_name("shot ../evil"), "shot_evil");
    EXPECT_EQ(case_name("  --scale 2 "), "scale_2");
    EXPECT_EQ(case_name(uint8_t{65}), "65") << "8-bit numbers are numbers, not characters";
    EXPECT_EQ(case_name(true, false), "true_false");
    EXPECT_EQ(case_name(hex(0x5F), hex(0x4F02)), "0x5F_0x4F02");
}

TEST(CaseName, MinusBeforeADigitIsSpelled) {
    // The integer -1 is streamed as "-1" and then written as "minus1".
    EXPECT_EQ(case_name("At", -1, 0), "At_minus1_0");
    EXPECT_EQ(case_name("wait -1"), "wait_minus1");
    // Without the spelled minus, both names would come out as "move_1_1".
    EXPECT_NE(case_name("move 1 -1"), case_name("move 1 1"));
}

TEST(CaseName, NothingLeftIsEmpty) {
    EXPECT_EQ(case_name(""), "Empty");
    EXPECT_EQ(case_name("#", "/"), "Empty");
    EXPECT_EQ(case_name("", "x"), "x") << "no separator for a part that vanished";
}

TEST(CaseName, SpelledKeepsPunctuationAndSpacesApart) {
    EXPECT_EQ(spelled(" M"), "Space_M");
    EXPECT_EQ(spelled("M"), "M");
    EXPECT_EQ(spelled(" M "), "Space_M_Space");
    EXPECT_EQ(spelled(" /M"), "Space_Slash_M");
    EXPECT_EQ(spelled("#"), "Hash");
    // CR and LF each get their own word, and '.' becomes Dot between the letters.
    EXPECT_EQ(spelled("DOT\r\nX.CEL"), "DOT_CR_LF_X_Dot_CEL");
    EXPECT_EQ(spelled("\x01"), "Char0x01");
    EXPECT_EQ(spelled(""), "");
}

}  // namespace
}  // namespace zo63::testing
