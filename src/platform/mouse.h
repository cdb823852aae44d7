#pragma once

#include <cstdint>

namespace zo63 {

// Button bits as the driver reports them.
namespace mouse_button {
inline constexpr uint16_t LEFT = 1, RIGHT = 2, MIDDLE = 4;
}

struct MouseState {
    uint16_t buttons = 0;
    int16_t x = 0;  // driver units
    int16_t y = 0;
};

struct MouseSpeed {
    uint16_t horizontal = 50;
    uint16_t vertical = 50;
    uint16_t double_speed_threshold = 50;
};

// The DOS mouse driver (INT 33h). Positions are in the driver's units (the
// reader halves them). "No mouse" is a supported configuration: reset then
// answers 0 and the reader drives everything by keys.
class MouseDriver {
public:
    explicit MouseDriver(bool installed = true) : installed_(installed) {}

    bool installed() const { return installed_; }
    // AX=0000h: 0 when no driver is installed, FFFFh when one is. Resets
    // position to the centre and ranges to 0..639 x 0..199 (driver defaults).
    uint16_t reset();
    // AX=0003h.
    MouseState read() const;
    // AX=0004h: clamped to the ranges.
    void set_position(int x, int y);
    // AX=0007h / 0008h.
    void set_x_range(int min, int max);
    void set_y_range(int min, int max);
    // AX=001Ah / 001Bh.
    void set_speed(MouseSpeed speed) { speed_ = speed; }
    MouseSpeed speed() const { return speed_; }

    // From the front ends: the host pointer moved to (x, y) in driver units,
    // or the buttons changed. Positions are clamped to the ranges.
    void host_move(int x, int y);
    void host_buttons(uint16_t buttons);

    int x_max() const { return x_max_; }
    int y_max() const { return y_max_; }

private:
    bool installed_;
    MouseState state_{};
    int x_min_ = 0, x_max_ = 639, y_min_ = 0, y_max_ = 199;
    MouseSpeed speed_{};
};

}  // namespace zo63
