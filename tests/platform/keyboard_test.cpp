/*
 * Tests the keyboard buffer of key pairs (ASCII, scan code). take_char hands an extended key, one
 * with ASCII 0, out as 0 and then its scan code on the next call. key_waiting looks without
 * taking, and take_key removes a whole pair. The type-ahead keeps CAPACITY keys in order, and
 * flush clears both the queue and a scan code still pending from take_char.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace zo63 {
namespace {

TEST(Keyboard, ExtendedKeyReadsAsZeroThenScanCode) {
    Keyboard keyboard;
    keyboard.push({0x00, scan::F1});
    keyboard.push({'a', 0x1E});
    EXPECT_EQ(keyboard.take_char(), 0x00);
    EXPECT_TRUE(keyboard.char_ready());
    EXPECT_EQ(keyboard.take_char(), scan::F1);
    EXPECT_EQ(keyboard.take_char(), 'a');
    EXPECT_EQ(keyboard.take_char(), std::nullopt);
}

TEST(Keyboard, KeyWaitingLeavesTheKeyAndReadKeyTakesItWhole) {
    Keyboard keyboard;
    keyboard.push({0x00, scan::UP});
    EXPECT_TRUE(keyboard.key_waiting());
    EXPECT_TRUE(keyboard.key_waiting());
    EXPECT_EQ(keyboard.take_key(), (Key{0x00, scan::UP}));
    EXPECT_FALSE(keyboard.key_waiting());
}

TEST(Keyboard, TypeAheadKeepsOrderAndHoldsFifteenKeys) {
    Keyboard keyboard;
    // Twenty keys are pushed, but only the first fifteen are kept; later pushes to a full buffer
    // are dropped.
    for (int i = 0; i < 20; ++i) keyboard.push({static_cast<uint8_t>('a' + i), 0});
    EXPECT_EQ(keyboard.size(), Keyboard::CAPACITY);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(keyboard.take_char(), 'a' + i);
    EXPECT_FALSE(keyboard.key_waiting());
}

TEST(Keyboard, FlushEmptiesBufferAndPendingScanCode) {
    Keyboard keyboard;
    keyboard.push({0x00, scan::DOWN});
    keyboard.push({'x', 0x2D});
    // This leaves F-less DOWN's scan code pending, and flush must drop that too.
    EXPECT_EQ(keyboard.take_char(), 0x00);
    keyboard.flush();
    EXPECT_FALSE(keyboard.char_ready());
    EXPECT_EQ(keyboard.take_char(), std::nullopt);
}

}  // namespace
}  // namespace zo63
