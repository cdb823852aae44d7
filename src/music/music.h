#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The reader's four music operations over the module player.

namespace zo63 {

class Reader;

inline constexpr std::array<std::string_view, 2> MODULE_NAMES = {"ZO#63_1.MOD", "ZO#63_2.MOD"};

void start_music(Reader& reader, std::string_view module_name);
void stop_music(Reader& reader);
void switch_tune(Reader& reader, uint8_t tune);
void silence_music(Reader& reader);

}  // namespace zo63
