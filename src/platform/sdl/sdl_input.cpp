// Host input into the machine: keys as PC scan codes, typed characters as
// ASCII, the pointer in the mouse driver's units.
#include <algorithm>
#include <cstdlib>

#include "platform/mouse.h"
#include "platform/pc_keys.h"
#include "platform/screenshot.h"
#include "platform/sdl/sdl_impl.h"

namespace zo63 {

namespace {

struct CommandKey {
    SDL_Scancode scancode;
    Key key;
};

// Keys that type no character. Printable ones arrive as text input.
constexpr CommandKey COMMAND_KEYS[] = {
    {SDL_SCANCODE_RETURN, {0x0D, scan::ENTER}},
    {SDL_SCANCODE_KP_ENTER, {0x0D, scan::ENTER}},
    {SDL_SCANCODE_ESCAPE, {0x1B, scan::ESC}},
    {SDL_SCANCODE_BACKSPACE, {0x08, scan::BACKSPACE}},
    {SDL_SCANCODE_TAB, {0x09, scan::TAB}},
    {SDL_SCANCODE_F1, {0, scan::F1}},
    {SDL_SCANCODE_F2, {0, scan::F2}},
    {SDL_SCANCODE_F3, {0, scan::F3}},
    {SDL_SCANCODE_F4, {0, scan::F4}},
    {SDL_SCANCODE_F5, {0, scan::F5}},
    {SDL_SCANCODE_F6, {0, scan::F6}},
    {SDL_SCANCODE_F7, {0, scan::F7}},
    {SDL_SCANCODE_F8, {0, scan::F8}},
    {SDL_SCANCODE_F9, {0, scan::F9}},
    {SDL_SCANCODE_F10, {0, scan::F10}},
    {SDL_SCANCODE_F11, {0, scan::F11}},
    {SDL_SCANCODE_F12, {0, scan::F12}},
    {SDL_SCANCODE_UP, {0, scan::UP}},
    {SDL_SCANCODE_DOWN, {0, scan::DOWN}},
    {SDL_SCANCODE_LEFT, {0, scan::LEFT}},
    {SDL_SCANCODE_RIGHT, {0, scan::RIGHT}},
    {SDL_SCANCODE_HOME, {0, scan::HOME}},
    {SDL_SCANCODE_END, {0, scan::END}},
    {SDL_SCANCODE_PAGEUP, {0, scan::PAGE_UP}},
    {SDL_SCANCODE_PAGEDOWN, {0, scan::PAGE_DOWN}},
};

uint16_t button_bit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return mouse_button::LEFT;
        case SDL_BUTTON_RIGHT:
            return mouse_button::RIGHT;
        case SDL_BUTTON_MIDDLE:
            return mouse_button::MIDDLE;
        default:
            return 0;
    }
}

// One notch of the wheel, turned away from the user, is +1.
int wheel_notches(const SDL_MouseWheelEvent& wheel) {
    return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
}

}  // namespace

// Event positions are in window units; the picture lies at shown_at in output
// pixels (more of them on a high-density screen). The driver counts twice
// the 640x480 screen's pixels.
void SdlFrontend::Impl::move_pointer(Machine& machine, int window_x, int window_y) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    int win_w = 0, win_h = 0;
    SDL_GetWindowSize(window, &win_w, &win_h);
    if (shown_at.w <= 0 || shown_at.h <= 0 || win_w <= 0 || win_h <= 0) return;
    const int64_t px = int64_t{window_x} * out_w / win_w - shown_at.x;
    const int64_t py = int64_t{window_y} * out_h / win_h - shown_at.y;
    const int x = static_cast<int>(std::clamp<int64_t>(px * 640 / shown_at.w, 0, 639));
    const int y = static_cast<int>(std::clamp<int64_t>(py * 480 / shown_at.h, 0, 479));
    machine.mouse.host_move(2 * x, 2 * y);
}

void SdlFrontend::Impl::pump(Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(machine, event);
}

void SdlFrontend::Impl::handle(Machine& machine, const SDL_Event& event) {
    idle_frames = 0;  // someone is at the window
    switch (event.type) {
        case SDL_QUIT:
            machine.request_quit();
            break;
        case SDL_KEYDOWN:
            handle_key(machine, event.key);
            break;
        case SDL_TEXTINPUT:
            handle_text(machine, event.text.text);
            break;
        case SDL_MOUSEMOTION:
            move_pointer(machine, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            machine.host_wheel(wheel_notches(event.wheel));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            uint16_t bit = button_bit(event.button.button);
            buttons = event.type == SDL_MOUSEBUTTONDOWN ? (buttons | bit) : (buttons & ~bit);
            move_pointer(machine, event.button.x, event.button.y);
            machine.mouse.host_buttons(buttons);
            break;
        }
        case SDL_WINDOWEVENT:
            handle_window(event.window);
            break;
        default:
            break;
    }
}

void SdlFrontend::Impl::handle_key(Machine& machine, const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) toggle_fullscreen();
        return;
    }
    for (const auto& k : COMMAND_KEYS) {
        if (k.scancode == code) {
            if (k.key == SCREENSHOT_KEY && key.repeat) return;  // one screenshot per press
            host_key(machine, k.key, frame_number);
            return;
        }
    }
}

void SdlFrontend::Impl::handle_text(Machine& machine, const char* text) {
    // Only ASCII reaches the PC keyboard; other characters of the layout have no key there.
    for (const char* p = text; *p; ++p) {
        if (auto key = pc_key_for_char(*p)) machine.keyboard.push(*key);
    }
}

// A window the user resized keeps 4:3: the side that changed leads.
void SdlFrontend::Impl::handle_window(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED) force_present = true;
    if (event.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    force_present = true;
    const int w = event.data1, h = event.data2;
    const bool width_led = w != window_width;
    window_width = w;
    window_height = h;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    const int want_w = width_led ? w : h * 4 / 3, want_h = width_led ? w * 3 / 4 : h;
    if (std::abs(want_w - w) <= 1 && std::abs(want_h - h) <= 1) return;
    SDL_SetWindowSize(window, want_w, want_h);
}

void SdlFrontend::Impl::toggle_fullscreen() {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    force_present = true;
}

}  // namespace zo63
