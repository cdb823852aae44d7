// The simulated UltraSound's register interface and the machine's port bus.
#include "platform/sound_card.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/virtual_frontend.h"

namespace zo63 {
namespace {

// Every port here is an offset from this base. The card answers at B+103h, B+104h, B+105h and
// B+107h. Other ports, including B itself and B+106h, read back FFh.
constexpr uint16_t B = SIMULATED_CARD_BASE;

// Selects register `reg` and writes `value` to the data high port.
void set8(Machine& m, uint8_t reg, uint8_t value) {
    // B+103h selects the register that later writes to the data ports act on.
    m.port_out(B + 0x103, reg);
    m.port_out(B + 0x105, value);
}

// Register 43h takes the low 16 address bits through the 16-bit data port, and register 44h takes
// the bits from 16 up.
void set_address(Machine& m, uint32_t address) {
    m.port_out(B + 0x103, 0x43);
    m.port_out16(B + 0x104, static_cast<uint16_t>(address));
    set8(m, 0x44, static_cast<uint8_t>(address >> 16));
}

struct CardBench {
    VirtualFrontend frontend;
    Machine machine;
    explicit CardBench(bool card = true) : machine(frontend, options(card)) {}
    static MachineOptions options(bool card) {
        MachineOptions o;
        o.sound_card = card;
        return o;
    }
};

// Writes a distinct byte (a*7+3) at six addresses, including both sides of the 64K boundary and
// the top of the 20-bit space, then reads each one back through B+107h.
TEST(SoundCard, OnBoardMemoryKeepsEveryByteAtItsTwentyBitAddress) {
    CardBench bench;
    Machine& m = bench.machine;
    set8(m, 0x4C, 1);  // out of reset
    const uint32_t addresses[] = {0x00000, 0x00100, 0x0FFFF, 0x10000, 0xABCDE, 0xFFFFF};
    for (uint32_t a : addresses) {
        set_address(m, a);
        m.port_out(B + 0x107, static_cast<uint8_t>(a * 7 + 3));
    }
    for (uint32_t a : addresses) {
        set_address(m, a);
        EXPECT_EQ(m.port_in(B + 0x107), static_cast<uint8_t>(a * 7 + 3)) << std::hex << a;
    }
    // Register 44h takes only bits 16-19: 1xxxxxh is 0xxxxxh again.
    set_address(m, 0x1ABCDE);
    EXPECT_EQ(m.port_in(B + 0x107), static_cast<uint8_t>(0xABCDE * 7 + 3));
}

// Writing 0 to register 4Ch holds the card in reset. While it is held, reads give FFh and writes
// are lost, but the byte written before the reset is still there afterwards.
TEST(SoundCard, MemoryDoesNotAnswerWhileTheProcessorIsHeldInReset) {
    CardBench bench;
    Machine& m = bench.machine;
    set8(m, 0x4C, 1);
    set_address(m, 0x200);
    m.port_out(B + 0x107, 0x12);
    set8(m, 0x4C, 0);
    set_address(m, 0x200);
    EXPECT_EQ(m.port_in(B + 0x107), 0xFF);
    m.port_out(B + 0x107, 0x34);  // dropped
    set8(m, 0x4C, 1);
    set_address(m, 0x200);
    EXPECT_EQ(m.port_in(B + 0x107), 0x12);
}

// A 16-bit write to B+104h splits little-endian: the low byte EFh goes to B+104h and the high byte
// BEh to B+105h. The selected register stays 43h.
TEST(SoundCard, SixteenBitWriteFillsBothDataPorts) {
    CardBench bench;
    Machine& m = bench.machine;
    m.port_out(B + 0x103, 0x43);
    m.port_out16(B + 0x104, 0xBEEF);
    EXPECT_EQ(m.port_in(B + 0x104), 0xEF);
    EXPECT_EQ(m.port_in(B + 0x105), 0xBE);
    EXPECT_EQ(m.port_in(B + 0x103), 0x43);
}

// With a card, ports outside its set ignore writes and read FFh. Without a card, even the card's
// own ports read FFh.
TEST(SoundCard, PortsOutsideTheCardFloat) {
    CardBench with_card;
    CardBench without_card(false);
    EXPECT_TRUE(with_card.machine.sound.card_present());
    EXPECT_FALSE(without_card.machine.sound.card_present());
    for (uint16_t port :
         {uint16_t(0x300), uint16_t(0x313), uint16_t(0x333), uint16_t(B + 0x106), uint16_t(B)}) {
        with_card.machine.port_out(port, 0x55);
        EXPECT_EQ(with_card.machine.port_in(port), 0xFF) << std::hex << port;
    }
    for (uint16_t offset : {0x103, 0x104, 0x105, 0x107}) {
        without_card.machine.port_out(static_cast<uint16_t>(B + offset), 0x55);
        EXPECT_EQ(without_card.machine.port_in(static_cast<uint16_t>(B + offset)), 0xFF);
    }
}

}  // namespace
}  // namespace zo63
