/*
 * Builds DCL streams bit by bit for tests. The constructor writes the two header bytes. literal
 * and match each add a flag bit and then their codes, and end adds the end-of-stream length code.
 * Bits go into acc_ lowest first and are flushed to bytes_ every eight bits.
 */
#pragma once

// Writes DCL streams symbol by symbol, for tests that need exact or damaged streams.

#include <cstdint>
#include <vector>

#include "content/dcl_codes.h"

namespace zo63::testing {

class DclStreamBuilder {
public:
    DclStreamBuilder(uint8_t literal_mode, uint8_t dictionary_bits) : dict_(dictionary_bits) {
        bytes_ = {literal_mode, dictionary_bits};
        // Literal mode 1 sends literals through LITERAL_CODES; any other mode writes each literal
        // as a plain eight-bit value.
        coded_ = literal_mode == 1;
    }

    DclStreamBuilder& literal(uint8_t value) {
        put(0, 1);
        if (coded_)
            put(dcl::LITERAL_CODES[value].bits, dcl::LITERAL_CODES[value].length);
        else
            put(value, 8);
        return *this;
    }

    DclStreamBuilder& match(unsigned length, unsigned distance) {
        put_length(length);
        // Length-2 matches keep 2 low distance bits and longer ones keep dictionary_bits. For
        // example, distance 300 with 6 bits gives d 299, high part 299 >> 6 = 4 coded from
        // DISTANCE_CODES, and low part 299 & 63 = 43 in 6 bits.
        const unsigned low = length == 2 ? 2 : dict_;
        const unsigned d = distance - 1;
        put(dcl::DISTANCE_CODES[d >> low].bits, dcl::DISTANCE_CODES[d >> low].length);
        put(d & ((1u << low) - 1), low);
        return *this;
    }

    DclStreamBuilder& end() {
        put_length(dcl::END_LENGTH);
        return *this;
    }

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out = bytes_;
        // The partial byte is copied out without being cleared, and its unused high bits are zero,
        // so the builder can still be appended to afterwards.
        if (fill_) out.push_back(static_cast<uint8_t>(acc_));
        return out;
    }

private:
    void put_length(unsigned length) {
        const int s = dcl::length_symbol(static_cast<int>(length));
        put(1, 1);
        put(dcl::LENGTH_CODES[s].bits, dcl::LENGTH_CODES[s].length);
        put(length - dcl::LENGTH_BASE[s], dcl::LENGTH_EXTRA[s]);
    }

    void put(uint32_t value, unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            acc_ |= ((value >> i) & 1u) << fill_;
            if (++fill_ == 8) {
                bytes_.push_back(static_cast<uint8_t>(acc_));
                acc_ = 0;
                fill_ = 0;
            }
        }
    }

    std::vector<uint8_t> bytes_;
    unsigned dict_;
    bool coded_ = false;
    uint32_t acc_ = 0;
    unsigned fill_ = 0;
};

}  // namespace zo63::testing
