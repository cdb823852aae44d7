#include "music/ultrasound.h"

#include "reader/reader.h"

namespace zo63 {

namespace {

constexpr int DELAY_READS = 7;

void select_register(Reader& reader, uint8_t reg) {
    reader.machine.port_out(reader.music.gus_base_port + GUS_REGISTER_SELECT, reg);
}

void write_high(Reader& reader, uint8_t value) {
    reader.machine.port_out(reader.music.gus_base_port + GUS_DATA_HIGH, value);
}

// Registers 43h and 44h take the 20-bit on-board address.
void set_memory_address(Reader& reader, uint32_t address) {
    select_register(reader, GUS_ADDRESS_LOW_REGISTER);
    reader.machine.port_out16(reader.music.gus_base_port + GUS_DATA_LOW, static_cast<uint16_t>(address));
    select_register(reader, GUS_ADDRESS_HIGH_REGISTER);
    write_high(reader, static_cast<uint8_t>(address >> 16 & 0x0F));
}

void set_reset(Reader& reader, uint8_t run) {
    select_register(reader, GUS_RESET_REGISTER);
    write_high(reader, run);
}

}  // namespace

void gus_delay(Reader& reader) {
    for (int i = 0; i < DELAY_READS; ++i) reader.machine.port_in(GUS_DELAY_PORT);
}

void gus_poke(Reader& reader, uint32_t address, uint8_t value) {
    set_memory_address(reader, address);
    reader.machine.port_out(reader.music.gus_base_port + GUS_MEMORY_DATA, value);
}

uint8_t gus_peek(Reader& reader, uint32_t address) {
    set_memory_address(reader, address);
    return reader.machine.port_in(reader.music.gus_base_port + GUS_MEMORY_DATA);
}

bool gus_probe(Reader& reader, uint16_t base_port) {
    reader.music.gus_base_port = base_port;
    set_reset(reader, 0);
    gus_delay(reader);
    gus_delay(reader);
    set_reset(reader, 1);
    gus_poke(reader, 0x000000, 0xAA);
    gus_poke(reader, 0x000100, 0x55);
    const uint8_t v = gus_peek(reader, 0x000000);
    set_reset(reader, 0);  // the card is left in reset
    return v == 0xAA;
}

void detect_ultrasound(Reader& reader) {
    MusicState& music = reader.music;
    for (uint16_t port = GUS_FIRST_PORT; port <= GUS_LAST_PORT; port += 0x10) {
        if (gus_probe(reader, port)) {
            music.gus_found_text[GUS_FOUND_DIGIT_AT] = static_cast<char>('0' + (port - 0x200) / 0x10);
            music.gus_found = 1;
            return;
        }
    }
    music.gus_base_port = GUS_LAST_PORT + 0x10;  // past the last port tried
    music.gus_found = 0;
}

std::string_view found_message(const Reader& reader) { return reader.music.gus_found_text; }

}  // namespace zo63
