#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zo63 {

// One key as the BIOS stores it: ASCII code and PC scan code. An extended key
// (F1, cursor keys...) has ascii 00h.
struct Key {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    bool operator==(const Key&) const = default;
};

// PC scan codes of the keys the reader acts on.
namespace scan {
inline constexpr uint8_t ESC = 0x01, ENTER = 0x1C, SPACE = 0x39, BACKSPACE = 0x0E, TAB = 0x0F;
inline constexpr uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41,
                         F8 = 0x42, F9 = 0x43, F10 = 0x44, F11 = 0x85, F12 = 0x86;
inline constexpr uint8_t HOME = 0x47, UP = 0x48, PAGE_UP = 0x49, LEFT = 0x4B, RIGHT = 0x4D, END = 0x4F,
                         DOWN = 0x50, PAGE_DOWN = 0x51;
}  // namespace scan

// The BIOS type-ahead buffer (16 slots, 15 usable, as the BIOS ring buffer)
// with the DOS character read that splits an extended key in two.
// Non-blocking; the Machine adds the waiting.
class Keyboard {
public:
    static constexpr size_t CAPACITY = 15;

    // A key arrives from the front end; dropped when the buffer is full (the BIOS beeps).
    bool push(Key key);
    // INT 16h AH=01h: is a key waiting? The key stays in the buffer.
    bool key_waiting() const;
    // INT 16h AH=00h: take one whole key. Empty optional when none waits.
    std::optional<Key> take_key();
    // DOS 08h: take one character; an extended key gives 00h now and its
    // scan code on the next call. Empty optional when nothing is available.
    std::optional<uint8_t> take_char();
    // True when take_char has a character ready (a pending scan code or a key).
    bool char_ready() const;
    // DOS 0C00h: empty the buffer (also the pending scan code).
    void flush();
    size_t size() const;

private:
    std::array<Key, CAPACITY> ring_{};
    size_t head_ = 0;
    size_t count_ = 0;
    std::optional<uint8_t> pending_scan_;
};

}  // namespace zo63
