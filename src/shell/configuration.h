#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The configuration file and the first-run dialogue: whether to play music
// and which video card drives the screen, asked once and kept in ZO#63.CFG.

namespace zo63 {

class Reader;

inline constexpr std::string_view CONFIG_FILE_NAME = "ZO#63.CFG";
inline constexpr size_t CONFIG_RECORD_SIZE = 4;

// The whole file: card index, music flag, the card's 640x480x256 mode word
// (little-endian).
struct ConfigRecord {
    uint8_t card_index = 0;
    uint8_t music_enabled = 0;
    uint16_t mode_640x480 = 0;
    bool operator==(const ConfigRecord&) const = default;
};

std::array<uint8_t, CONFIG_RECORD_SIZE> encode_config(const ConfigRecord& record);
// The record the first 4 bytes of a file hold, or why they cannot be one (a
// short file, a card past the table, a mode word that sets no 640x480x256 mode).
std::variant<ConfigRecord, std::string> decode_config(std::span<const uint8_t> bytes);

// The first-run texts as code page 437 bytes ("á" A0h, "é" 82h). The found
// message is the sound card detection's.
inline constexpr std::string_view GUS_NOT_FOUND_TEXT =
    "Gravis Ultrasound-ot nem tal\xA0ltam! Nem lesz zene! ";
inline constexpr std::string_view MUSIC_QUESTION_TEXT = "Akarsz zen\x82t? (I/N) ";
inline constexpr int GUS_MESSAGE_ROW = 8;
inline constexpr int MUSIC_QUESTION_ROW = 10;

// Mode 12h; the stored answers or, without a usable file, the first-run
// dialogue (title picture, the sound card question or notice, the card menu)
// and the file written; the modules extracted while music is on; then the
// chosen card's 640x480x256 mode. ESC in the card menu ends the process.
void load_configuration(Reader& reader);

}  // namespace zo63
