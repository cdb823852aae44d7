#include "display/card_table.h"

#include "display/geometry.h"

namespace zo63 {

namespace {
constexpr uint16_t V = VESA_MODE_WORD;
// The last row has no mode numbers of its own; 5Bh is its 640x480x256 mode.
constexpr uint16_t MX2 = 0x5B;
}  // namespace

// Bank masks follow each card's register sequence: Paradise, Cirrus and Compaq
// write (b x 16) & FFh in 4 KB units (b & 0Fh), NCR and C&T (b x 4) & FFh in
// 16 KB units (b & 3Fh), Tseng, Video 7, ATI, Ahead and Oak keep four bits,
// the ET3000 three, the Everex two; the rest take the whole byte.
const std::array<VideoCard, CARD_COUNT> VIDEO_CARDS = {{
    {'0', "WD PARADiSE", 0x5F, 0x5E, 0x5C, 0x0F},
    {'1', "VESA", V, V, V, 0xFF},
    {'2', "TRiDENT", 0x5D, 0x5C, 0x5E, 0xFF},
    {'3', "ET-4000 COMP.", 0x2E, 0x2F, 0x30, 0x0F},
    {'4', "ViDEO 7", 0x67, 0x66, 0x69, 0x0F},
    {'5', "ATi", 0x62, 0x61, 0x63, 0x0F},
    {'6', "AHEAD A", 0x61, 0x60, 0x62, 0x0F},
    {'7', "AHEAD B", 0x61, 0x60, 0x62, 0x0F},
    {'8', "DiAMOND S.S.24", 0x2E, 0x2F, 0x30, 0x0F},
    {'9', "STB", 0x2E, 0x2F, 0x30, 0x0F},
    {'A', "NCR", 0x5F, 0x5E, 0x5C, 0x3F},
    {'B', "ET-3000 COMP.", 0x2E, 0x2E, 0x30, 0x07},
    {'C', "EVEREX", 0, 0, 1, 0x03},
    {'D', "OAK", 0x53, 0x53, 0x54, 0x0F},
    {'E', "CHiPS & TECH", 0x79, 0x78, 0x7B, 0x3F},
    {'F', "REALTEK", 0x26, 0x25, 0x27, 0xFF},
    {'G', "S3 80x/865/911", 0x69, 0x69, 0x6B, 0xFF},
    {'H', "CiRRUS LOGiC", 0x5F, 0x5F, 0x5C, 0x0F},
    {'I', "MX-68010", 0x59, 0x58, 0x5A, 0xFF},
    {'J', "PRiMUS P-2000", 0x2D, 0x2D, 0x2B, 0xFF},
    {'K', "AVANCE AL-2101", 0x2A, 0x29, 0x2C, 0xFF},
    {'L', "OLD COMPAQ", 0x2E, 0x2E, 0x2F, 0x0F},
    {'M', "MX-86010 v2.0", MX2, MX2, MX2, 0xFF},
}};

std::optional<uint8_t> card_index_for_key(uint8_t key) {
    if (key >= '0' && key <= '9') return static_cast<uint8_t>(key - 0x30);
    if (key >= 'A' && key <= 'M') return static_cast<uint8_t>(key - 0x37);
    if (key >= 'a' && key <= 'm') return static_cast<uint8_t>(key - 0x57);
    return std::nullopt;
}

std::optional<uint32_t> bank_window_base(uint8_t card_index, uint8_t bank) {
    if (card_index >= CARD_COUNT) return std::nullopt;
    return static_cast<uint32_t>(bank & VIDEO_CARDS[card_index].bank_mask) * BANK_SIZE;
}

}  // namespace zo63
