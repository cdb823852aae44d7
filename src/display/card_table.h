#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The SVGA cards the reader can drive: the menu key, the menu text, the three
// mode words and the bank bits each card's bank register keeps.

namespace zo63 {

inline constexpr size_t CARD_COUNT = 23;
inline constexpr uint8_t VESA_CARD = 1;
inline constexpr uint8_t EVEREX_CARD = 12;
// A mode word of 4F02h marks a VESA card: it is the AX of the VESA set-mode call.
inline constexpr uint16_t VESA_MODE_WORD = 0x4F02;
inline constexpr uint16_t VESA_MODE_640x400 = 0x100;
inline constexpr uint16_t VESA_MODE_640x480 = 0x101;
inline constexpr uint16_t VESA_MODE_800x600 = 0x103;
// Everex mode numbers (INT 10h AX=0070h, BL), chosen by mode_800x600.
inline constexpr uint8_t EVEREX_MODE_0 = 0x30;
inline constexpr uint8_t EVEREX_MODE_1 = 0x31;

struct VideoCard {
    char key;
    std::string_view menu_text;
    uint16_t mode_640x480;
    uint16_t mode_640x400;
    uint16_t mode_800x600;
    // Bits of the 64 KB bank number that the card's bank sequence keeps; the
    // rest are dropped, so for example the Everex card shows bank 0 for bank 4.
    uint8_t bank_mask;
};

extern const std::array<VideoCard, CARD_COUNT> VIDEO_CARDS;

// The card a menu key selects: "0"-"9", "A"-"M", "a"-"m"; nothing for other keys.
// "H" selects both "CiRRUS LOGiC" and "AVGA" (one row).
std::optional<uint8_t> card_index_for_key(uint8_t key);

// The video-memory address the 64 KB window shows after selecting `bank` on
// card `card_index`; nothing for an index past the table (no bank method).
std::optional<uint32_t> bank_window_base(uint8_t card_index, uint8_t bank);

}  // namespace zo63
