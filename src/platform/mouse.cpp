#include "platform/mouse.h"

#include <algorithm>

namespace zo63 {

uint16_t MouseDriver::reset() {
    if (!installed_) return 0;
    x_min_ = 0;
    x_max_ = 639;
    y_min_ = 0;
    y_max_ = 199;
    state_ = MouseState{0, 320, 100};
    return 0xFFFF;
}

MouseState MouseDriver::read() const { return installed_ ? state_ : MouseState{}; }

void MouseDriver::set_position(int x, int y) {
    state_.x = static_cast<int16_t>(std::clamp(x, x_min_, x_max_));
    state_.y = static_cast<int16_t>(std::clamp(y, y_min_, y_max_));
}

void MouseDriver::set_x_range(int min, int max) {
    x_min_ = std::min(min, max);
    x_max_ = std::max(min, max);
    set_position(state_.x, state_.y);
}

void MouseDriver::set_y_range(int min, int max) {
    y_min_ = std::min(min, max);
    y_max_ = std::max(min, max);
    set_position(state_.x, state_.y);
}

void MouseDriver::host_move(int x, int y) { set_position(x, y); }

void MouseDriver::host_buttons(uint16_t buttons) { state_.buttons = buttons & 7; }

}  // namespace zo63
