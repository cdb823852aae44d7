#pragma once

#include <cstddef>
#include <cstdint>

// The 640x480 screen with one byte per pixel, seen through a 64 KB window.

namespace zo63 {

inline constexpr int SCREEN_WIDTH = 640;
inline constexpr int SCREEN_HEIGHT = 480;
inline constexpr uint32_t SCREEN_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;  // 307,200
inline constexpr uint32_t BANK_SIZE = 65536;
inline constexpr uint8_t SCREEN_BANKS = 5;  // banks 0 to 4 hold the screen

// The 320x200 picture mode (13h).
inline constexpr int LOW_RES_WIDTH = 320;
inline constexpr int LOW_RES_HEIGHT = 200;
inline constexpr uint32_t LOW_RES_BYTES = LOW_RES_WIDTH * LOW_RES_HEIGHT;  // 64,000

inline constexpr uint32_t linear_address(int x, int y) {
    return static_cast<uint32_t>(y) * SCREEN_WIDTH + static_cast<uint32_t>(x);
}

}  // namespace zo63
