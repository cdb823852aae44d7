#pragma once

#include <array>
#include <cstdint>

// The fixed codes of the DCL implode format, shared by the decoder and the
// encoder. Bits are packed least significant first; a Huffman code is
// canonical (shorter codes first, symbols in order within a length) and is
// sent from its most significant bit down with every bit inverted.

namespace zo63::dcl {

inline constexpr int MIN_MATCH = 2;
inline constexpr int MAX_MATCH = 518;
inline constexpr int END_LENGTH = 519;         // the length that ends the stream
inline constexpr int MAX_LEN2_DISTANCE = 256;  // length 2 carries 2 low distance bits
inline constexpr int MAX_DISTANCE = 4096;

// Length symbols: length = base + extra bits.
inline constexpr std::array<uint16_t, 16> LENGTH_BASE = {3,  2,  4,  5,  6,  7,  8,   9,
                                                         10, 12, 16, 24, 40, 72, 136, 264};
inline constexpr std::array<uint8_t, 16> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// Code lengths in compact form: each byte gives (count - 1) << 4 | bit length.
inline constexpr uint8_t LENGTH_LENGTHS[] = {2, 35, 36, 53, 38, 23};
inline constexpr uint8_t DISTANCE_LENGTHS[] = {2, 20, 53, 230, 247, 151, 248};
inline constexpr uint8_t LITERAL_LENGTHS[] = {
    11, 124, 8,  7,  28, 7,  188, 13,  76,  4,   10,  8,   12, 10, 12, 10, 8,  23, 8,  9,  7,  6,  7,  8,  7,
    6,  55,  8,  23, 24, 12, 11,  7,   9,   11,  12,  6,   7,  22, 5,  7,  24, 6,  11, 9,  6,  7,  22, 7,  11,
    38, 7,   9,  8,  25, 11, 8,   11,  9,   12,  8,   12,  5,  38, 5,  38, 5,  11, 7,  5,  6,  21, 6,  10, 53,
    8,  7,   24, 10, 27, 44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};

// One symbol's code as it appears in the bit stream (first bit in bit 0).
struct StreamCode {
    uint16_t bits = 0;
    uint8_t length = 0;
};

template <size_t N, size_t C>
constexpr std::array<uint8_t, N> expand_lengths(const uint8_t (&compact)[C]) {
    std::array<uint8_t, N> lengths{};
    size_t symbol = 0;
    for (uint8_t entry : compact)
        for (int i = 0; i <= entry >> 4 && symbol < N; ++i) lengths[symbol++] = entry & 15;
    return lengths;
}

// Canonical codes, inverted and bit-reversed into stream order.
template <size_t N>
constexpr std::array<StreamCode, N> stream_codes(const std::array<uint8_t, N>& lengths) {
    std::array<StreamCode, N> codes{};
    unsigned code = 0;
    for (unsigned len = 1; len <= 15; ++len) {
        for (size_t s = 0; s < N; ++s) {
            if (lengths[s] != len) continue;
            unsigned reversed = 0;
            for (unsigned b = 0; b < len; ++b) reversed |= (((code >> (len - 1 - b)) & 1u) ^ 1u) << b;
            codes[s] = {static_cast<uint16_t>(reversed), static_cast<uint8_t>(len)};
            ++code;
        }
        code <<= 1;
    }
    return codes;
}

inline constexpr auto LENGTH_CODES = stream_codes(expand_lengths<16>(LENGTH_LENGTHS));
inline constexpr auto DISTANCE_CODES = stream_codes(expand_lengths<64>(DISTANCE_LENGTHS));
inline constexpr auto LITERAL_CODES = stream_codes(expand_lengths<256>(LITERAL_LENGTHS));

// The length symbol of a match length 2..519.
constexpr int length_symbol(int length) {
    int symbol = 0;
    for (int s = 0; s < 16; ++s)
        if (length >= LENGTH_BASE[s] && length < LENGTH_BASE[s] + (1 << LENGTH_EXTRA[s])) symbol = s;
    return symbol;
}

}  // namespace zo63::dcl
