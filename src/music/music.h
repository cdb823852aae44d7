#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "music/ultrasound.h"

// The reader's four music operations over the module player, on the
// reader's music flags and the machine.

namespace zo63 {

class Machine;

inline constexpr std::array<std::string_view, 2> MODULE_NAMES = {"ZO#63_1.MOD", "ZO#63_2.MOD"};

// Music choices and the sound card probe's findings.
struct MusicState {
    uint8_t music_enabled = 0;
    uint8_t music_playing = 0;
    uint8_t selected_tune = 0;
    uint8_t gus_found = 0;
    uint16_t gus_base_port = 0;
    // The found message; detection writes the port's digit into this copy.
    std::string gus_found_text{GUS_FOUND_MESSAGE};
};

void start_music(MusicState& music, Machine& machine, std::string_view module_name);
void stop_music(MusicState& music, Machine& machine);
void switch_tune(MusicState& music, Machine& machine, uint8_t tune);
void silence_music(MusicState& music, Machine& machine);

}  // namespace zo63
