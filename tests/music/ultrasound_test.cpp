// UltraSound detection: the on-board memory test at 210h to 270h.
#include "music/ultrasound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "music/music_bench.h"

namespace zo63::testing {
namespace {

// Copies GUS_FOUND_MESSAGE and overwrites the one character at GUS_FOUND_DIGIT_AT. Tests can then
// build the text that a card at any base port should produce without spelling out each string.
std::string message_with(char digit) {
    std::string text(GUS_FOUND_MESSAGE);
    text[GUS_FOUND_DIGIT_AT] = digit;
    return text;
}

// A default MusicBench answers at 220h. The message is checked both byte for byte and by length:
// 44 bytes, where the escape \xA0 counts as one byte.
TEST(UltraSound, SimulatedCardIsFoundAt220hAndNamed) {
    MusicBench bench;
    detect_ultrasound(bench.music(), bench.sound());
    EXPECT_EQ(bench.music().gus_found, 1);
    EXPECT_EQ(bench.music().gus_base_port, 0x220);
    EXPECT_EQ(found_message(bench.music()), "Gravis Ultrasound-ot tal\xA0ltam a 220h porton!");
    EXPECT_EQ(found_message(bench.music()).size(), 44u);
}

// Tries the seven bases from 210h to 270h in steps of 10h. The expected digit is (base - 200h) /
// 10h; for example 250h gives '0' + 5 = '5'. The test expects the card installed at `base` to be
// the one found, not the bench's usual card at 220h.
TEST(UltraSound, CardAtEachBasePortIsFoundAndNamed) {
    for (uint16_t base = 0x210; base <= 0x270; base += 0x10) {
        MusicBench bench;
        bench.sound().install(std::make_unique<UltraSoundPorts>(base));
        detect_ultrasound(bench.music(), bench.sound());
        EXPECT_EQ(bench.music().gus_found, 1) << std::hex << base;
        EXPECT_EQ(bench.music().gus_base_port, base);
        EXPECT_EQ(found_message(bench.music()), message_with(static_cast<char>('0' + (base - 0x200) / 0x10)));
    }
}

// With no card, the scan leaves gus_base_port one step past 270h, at 280h. The message must still
// equal GUS_FOUND_MESSAGE with its digit unchanged.
TEST(UltraSound, NoCardLeavesTheFlagClearAndTheMessageUntouched) {
    MusicBench bench(false);
    detect_ultrasound(bench.music(), bench.sound());
    EXPECT_EQ(bench.music().gus_found, 0);
    EXPECT_EQ(bench.music().gus_base_port, 0x280) << "past the last port tried";
    EXPECT_EQ(found_message(bench.music()), GUS_FOUND_MESSAGE);
}

// Runs detection on two separate benches, reaching them through reader->music and
// reader->machine.sound rather than the accessors. If the found message were shared between
// readers, the '5' written by the second detection would also show up in the first reader's
// message.
TEST(UltraSound, EachReaderKeepsItsOwnMessage) {
    MusicBench at_220;
    MusicBench at_250;
    at_250.sound().install(std::make_unique<UltraSoundPorts>(0x250));
    detect_ultrasound(at_220.reader->music, at_220.reader->machine.sound);
    detect_ultrasound(at_250.reader->music, at_250.reader->machine.sound);
    EXPECT_EQ(found_message(at_220.reader->music), message_with('2'));
    EXPECT_EQ(found_message(at_250.reader->music), message_with('5'));
}

// Ports that answer the wrong way: each returns the last byte written to
// any of the card's ports, or a fixed value.
class FakePorts : public PortDevice {
public:
    // A latch echoes the last byte written, while a floating port always reads FFh. Neither kind
    // stores anything at an address, so neither can pass a memory test.
    enum Kind { latch, floating };
    FakePorts(uint16_t base, Kind kind) : base_(base), kind_(kind) {}
    // Claims only the eight ports base + 100h to base + 107h. For 220h these are 320h to 327h,
    // which include the 323h and 325h used in the poke test below.
    bool claims(uint16_t port) const override { return port >= base_ + 0x100 && port <= base_ + 0x107; }
    uint8_t in(uint16_t) override { return kind_ == latch ? last_ : 0xFF; }
    void out(uint16_t, uint8_t value) override { last_ = value; }

private:
    uint16_t base_;
    Kind kind_;
    // Starts at 0, so a latch read before any write returns 0.
    uint8_t last_ = 0;
};

// The probe at 220h must fail for both kinds, and the full detection must then leave gus_found at
// 0. `<< kind` prints the enum value, 0 or 1, on failure.
TEST(UltraSound, PortsThatFloatOrEchoTheLastByteFailTheTest) {
    for (auto kind : {FakePorts::latch, FakePorts::floating}) {
        MusicBench bench;
        bench.sound().install(std::make_unique<FakePorts>(0x220, kind));
        EXPECT_FALSE(gus_probe(bench.sound(), 0x220)) << kind;
        detect_ultrasound(bench.music(), bench.sound());
        EXPECT_EQ(bench.music().gus_found, 0) << kind;
    }
}

// dynamic_cast returns null if the installed device is not an UltraSoundPorts, and ASSERT_NE stops
// the test there. After the probe the card must not be running, and memory must hold 0xAA at
// address 0 and 0x55 at 100h.
TEST(UltraSound, ProbeLeavesTheCardInResetWithItsTestBytesInMemory) {
    MusicBench bench;
    ASSERT_TRUE(gus_probe(bench.sound(), 0x220));
    auto* card = dynamic_cast<UltraSoundPorts*>(bench.sound().device());
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->running());
    EXPECT_EQ(card->memory_at(0x000000), 0xAA);
    EXPECT_EQ(card->memory_at(0x000100), 0x55);
}

// Writes GUS_RESET_REGISTER to port 323h and 1 to 325h before poking.
TEST(UltraSound, PokeAndPeekReachTheWholeTwentyBitMemory) {
    MusicBench bench;
    Reader& reader = *bench.reader;
    reader.machine.port_out(0x323, GUS_RESET_REGISTER);
    reader.machine.port_out(0x325, 1);
    // The five addresses cover both ends of the first 64 KiB, the first byte above it, a middle
    // value and the top of the 20-bit range. Each stores the low byte of address >> 4; for example
    // 9ABCDh >> 4 = 9ABCh stores BCh.
    for (uint32_t address : {0x00000u, 0x0FFFFu, 0x10000u, 0x9ABCDu, 0xFFFFFu})
        gus_poke(reader.machine.sound, 0x220, address, static_cast<uint8_t>(address >> 4));
    for (uint32_t address : {0x00000u, 0x0FFFFu, 0x10000u, 0x9ABCDu, 0xFFFFFu})
        EXPECT_EQ(gus_peek(reader.machine.sound, 0x220, address), static_cast<uint8_t>(address >> 4))
            << std::hex << address;
}

// Counts the reads of port 300h.
class DelayPort : public PortDevice {
public:
    // Claims only GUS_DELAY_PORT, so every other port still goes to the bench's card.
    bool claims(uint16_t port) const override { return port == GUS_DELAY_PORT; }
    // The comma expression counts the read, then returns 0.
    uint8_t in(uint16_t) override { return ++reads, 0x00; }
    void out(uint16_t, uint8_t) override {}
    int reads = 0;
};

// One gus_delay must read the port exactly seven times. A probe at 210h, whose result is ignored
// here, must add 14 more reads, 21 in all.
TEST(UltraSound, DelayReadsPort300hSevenTimes) {
    MusicBench bench;
    auto device = std::make_unique<DelayPort>();
    DelayPort* port = device.get();
    bench.sound().install(std::move(device));
    gus_delay(bench.sound());
    EXPECT_EQ(port->reads, 7);
    gus_probe(bench.sound(), 0x210);
    EXPECT_EQ(port->reads, 7 + 14) << "two delays a probe";
}

}  // namespace
}  // namespace zo63::testing
