/*
 * Holds the driver's position, ranges and buttons, and queues each button's changes so that a
 * press and release made between two reads is still reported. host_buttons appends transitions,
 * and read reports the oldest queued state of each button and then drops it. peek gives the same
 * answer without consuming anything.
 */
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
    for (Pending& p : pending_) p.count = 0;
    last_reported_ = 0;
    return 0xFFFF;
}

uint16_t MouseDriver::reported_buttons() const {
    uint16_t bits = 0;
    for (int b = 0; b < BUTTONS; ++b) {
        const uint16_t bit = static_cast<uint16_t>(1u << b);
        const Pending& p = pending_[b];
        // A queued state wins over the live one, so the reader sees the changes in order, one per
        // read.
        const bool down = p.count ? p.states[0] : (state_.buttons & bit) != 0;
        if (down) bits |= bit;
    }
    return bits;
}

MouseState MouseDriver::peek() const {
    if (!installed_) return MouseState{};
    MouseState shown = state_;
    shown.buttons = reported_buttons();
    return shown;
}

MouseState MouseDriver::read() {
    const MouseState shown = peek();
    for (Pending& p : pending_) {
        if (p.count == 0) continue;
        // Shifts the queue left by one, dropping the state just reported.
        std::copy(p.states + 1, p.states + p.count, p.states);
        --p.count;
    }
    last_reported_ = shown.buttons;
    return shown;
}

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

void MouseDriver::host_move(int x, int y) {
    set_position(x, y);
}

void MouseDriver::host_buttons(uint16_t buttons) {
    for (int b = 0; b < BUTTONS; ++b) {
        const uint16_t bit = static_cast<uint16_t>(1u << b);
        const bool down = (buttons & bit) != 0;
        Pending& p = pending_[b];
        // The state the reader will see last, were nothing queued now.
        const bool last = p.count ? p.states[p.count - 1] : (last_reported_ & bit) != 0;
        if (down == last) {
            continue;
        }
        if (p.count == PENDING_LIMIT) {
            // Full: drop the oldest press and release pair; the reader still sees the rest.
            std::copy(p.states + 2, p.states + p.count, p.states);
            // Dropping two states keeps the queue alternating, so the states left still go press,
            // release, press.
            p.count -= 2;
        }
        p.states[p.count++] = down;
    }
    state_.buttons = buttons & 7;
}

}  // namespace zo63
