#pragma once

#include <cstdint>
#include <string_view>

// The first-run search for a Gravis UltraSound: two bytes written into the
// card's on-board memory and the first read back, at each possible base port.

namespace zo63 {

class SoundCard;
struct MusicState;

// Code page 437 bytes ("á" A0h); the "x" becomes the base port's middle digit.
inline constexpr std::string_view GUS_FOUND_MESSAGE = "Gravis Ultrasound-ot tal\xA0ltam a 2x0h porton!";
inline constexpr size_t GUS_FOUND_DIGIT_AT = 33;
inline constexpr uint16_t GUS_FIRST_PORT = 0x210;
inline constexpr uint16_t GUS_LAST_PORT = 0x270;

// Card registers relative to the base port.
inline constexpr uint16_t GUS_REGISTER_SELECT = 0x103;
inline constexpr uint16_t GUS_DATA_LOW = 0x104;
inline constexpr uint16_t GUS_DATA_HIGH = 0x105;
inline constexpr uint16_t GUS_MEMORY_DATA = 0x107;
inline constexpr uint8_t GUS_ADDRESS_LOW_REGISTER = 0x43;
inline constexpr uint8_t GUS_ADDRESS_HIGH_REGISTER = 0x44;
inline constexpr uint8_t GUS_RESET_REGISTER = 0x4C;
inline constexpr uint16_t GUS_DELAY_PORT = 0x300;

// Tries 210h to 270h on the card's ports; sets gus_found, gus_base_port and,
// on success, the digit of the found message.
void detect_ultrasound(MusicState& music, SoundCard& ports);
// The memory test at one base port: true when the card answers.
bool gus_probe(SoundCard& ports, uint16_t base_port);
void gus_poke(SoundCard& ports, uint16_t base_port, uint32_t address, uint8_t value);
uint8_t gus_peek(SoundCard& ports, uint16_t base_port, uint32_t address);
// Seven reads of port 300h, their values dropped.
void gus_delay(SoundCard& ports);

// The found message as detection left it ("2x0h" until a card was found).
std::string_view found_message(const MusicState& music);

}  // namespace zo63
