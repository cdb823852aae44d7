/*
 * Drives the card through its ports. A register is chosen by writing its number to the
 * register-select port, then the value is written through the data ports; an on-board memory byte
 * is read or written after its address is set. gus_probe combines these steps into a reset and
 * memory test at one base port, and detect_ultrasound runs that test at each candidate port until
 * one answers. The result is recorded in MusicState.
 */
#include "music/ultrasound.h"

#include "music/music.h"
#include "platform/sound_card.h"

namespace zo63 {

namespace {

constexpr int DELAY_READS = 7;

void select_register(SoundCard& ports, uint16_t base_port, uint8_t reg) {
    ports.port_out(base_port + GUS_REGISTER_SELECT, reg);
}

void write_high(SoundCard& ports, uint16_t base_port, uint8_t value) {
    ports.port_out(base_port + GUS_DATA_HIGH, value);
}

// Registers 43h and 44h take the 20-bit on-board address.
void set_memory_address(SoundCard& ports, uint16_t base_port, uint32_t address) {
    select_register(ports, base_port, GUS_ADDRESS_LOW_REGISTER);
    ports.port_out16(base_port + GUS_DATA_LOW, static_cast<uint16_t>(address));
    select_register(ports, base_port, GUS_ADDRESS_HIGH_REGISTER);
    write_high(ports, base_port, static_cast<uint8_t>(address >> 16 & 0x0F));
}

void set_reset(SoundCard& ports, uint16_t base_port, uint8_t run) {
    select_register(ports, base_port, GUS_RESET_REGISTER);
    write_high(ports, base_port, run);
}

}  // namespace

void gus_delay(SoundCard& ports) {
    for (int i = 0; i < DELAY_READS; ++i) ports.port_in(GUS_DELAY_PORT);
}

void gus_poke(SoundCard& ports, uint16_t base_port, uint32_t address, uint8_t value) {
    set_memory_address(ports, base_port, address);
    ports.port_out(base_port + GUS_MEMORY_DATA, value);
}

uint8_t gus_peek(SoundCard& ports, uint16_t base_port, uint32_t address) {
    set_memory_address(ports, base_port, address);
    return ports.port_in(base_port + GUS_MEMORY_DATA);
}

bool gus_probe(SoundCard& ports, uint16_t base_port) {
    // The reset register is written 0, then the delays run, then it is written 1, so the card
    // leaves reset before its memory is touched.
    set_reset(ports, base_port, 0);
    gus_delay(ports);
    gus_delay(ports);
    set_reset(ports, base_port, 1);
    gus_poke(ports, base_port, 0x000000, 0xAA);
    // A second byte is written at another address, so a read that only echoes the last value
    // written would give 55h, not AAh, and fail.
    gus_poke(ports, base_port, 0x000100, 0x55);
    const uint8_t v = gus_peek(ports, base_port, 0x000000);
    set_reset(ports, base_port, 0);  // the card is left in reset
    return v == 0xAA;
}

void detect_ultrasound(MusicState& music, SoundCard& ports) {
    for (uint16_t port = GUS_FIRST_PORT; port <= GUS_LAST_PORT; port += 0x10) {
        music.gus_base_port = port;
        if (gus_probe(ports, port)) {
            // The digit is derived from the port: 210h gives (10h)/10h = 1, making the message
            // read "210h". The last port tried, 270h, gives 7.
            music.gus_found_text[GUS_FOUND_DIGIT_AT] = static_cast<char>('0' + (port - 0x200) / 0x10);
            music.gus_found = 1;
            return;
        }
    }
    music.gus_base_port = GUS_LAST_PORT + 0x10;  // past the last port tried
    music.gus_found = 0;
}

std::string_view found_message(const MusicState& music) {
    return music.gus_found_text;
}

}  // namespace zo63
