#pragma once

#include <cstdint>

namespace zo63 {

class Reader;
struct DosTime;

// Wait lengths in clock units (128 a second, see clock_value).
inline constexpr uint16_t INTRO_1_WAIT = 300;  // 2.01 to 2.90 seconds
inline constexpr uint16_t INTRO_2_WAIT = 600;  // 4.21 to 5.00 seconds

// The DOS time as (seconds x 256 + hundredths) >> 1: 128 a second, one per
// two hundredths within it.
uint16_t clock_value(const DosTime& time);

// Returns once the clock value has passed the value at the call by more than
// n (a seconds value below the one at the start counts 60 more), or at a key
// (consumed), or, with a mouse, while any mouse button is down.
void timed_wait(Reader& reader, uint16_t n);

// The two intro pictures, each until its wait ends, then faded out; the
// display is left off with a black palette.
void run_intro(Reader& reader);

}  // namespace zo63
