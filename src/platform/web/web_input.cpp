// The page's keyboard and mouse into the machine: keys as PC scan codes,
// typed characters as ASCII, the pointer in the mouse driver's units.
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/mouse.h"
#include "platform/pc_keys.h"
#include "platform/screenshot.h"
#include "platform/web/web_frontend.h"

namespace zo63 {

namespace {

constexpr const char* CANVAS = "#zo63-canvas";

struct CommandKey {
    std::string_view code;  // KeyboardEvent.code
    Key key;
};

// Keys that type no character (the window's mapping). Printable ones come
// from the layout's key value.
constexpr CommandKey COMMAND_KEYS[] = {
    {"Enter", {0x0D, scan::ENTER}},
    {"NumpadEnter", {0x0D, scan::ENTER}},
    {"Escape", {0x1B, scan::ESC}},
    {"Backspace", {0x08, scan::BACKSPACE}},
    {"Tab", {0x09, scan::TAB}},
    {"F1", {0, scan::F1}},
    {"F2", {0, scan::F2}},
    {"F3", {0, scan::F3}},
    {"F4", {0, scan::F4}},
    {"F5", {0, scan::F5}},
    {"F6", {0, scan::F6}},
    {"F7", {0, scan::F7}},
    {"F8", {0, scan::F8}},
    {"F9", {0, scan::F9}},
    {"F10", {0, scan::F10}},
    {"F11", {0, scan::F11}},
    {"F12", {0, scan::F12}},
    {"ArrowUp", {0, scan::UP}},
    {"ArrowDown", {0, scan::DOWN}},
    {"ArrowLeft", {0, scan::LEFT}},
    {"ArrowRight", {0, scan::RIGHT}},
    {"Home", {0, scan::HOME}},
    {"End", {0, scan::END}},
    {"PageUp", {0, scan::PAGE_UP}},
    {"PageDown", {0, scan::PAGE_DOWN}},
};

std::optional<Key> key_of(const EmscriptenKeyboardEvent& e) {
    for (const auto& k : COMMAND_KEYS)
        if (k.code == e.code) return k.key;
    if (std::strlen(e.key) == 1) return pc_key_for_char(e.key[0]);  // other characters have no PC key
    return std::nullopt;
}

// True when the page should not act on the key itself (scrolling, focus, help).
EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void* self) {
    if (e->ctrlKey || e->metaKey) return EM_FALSE;  // the browser's own shortcuts
    if (e->altKey && std::string_view(e->code).ends_with("Enter")) return EM_FALSE;  // the page's fullscreen
    const auto key = key_of(*e);
    if (!key) return EM_FALSE;
    if (*key == SCREENSHOT_KEY && e->repeat) return EM_TRUE;  // one screenshot per press
    static_cast<WebFrontend*>(self)->queue_input({WebFrontend::InputEvent::Kind::key, *key});
    return EM_TRUE;
}

uint16_t buttons_of(unsigned short dom_buttons) {
    uint16_t bits = 0;
    if (dom_buttons & 1) bits |= mouse_button::LEFT;
    if (dom_buttons & 2) bits |= mouse_button::RIGHT;
    if (dom_buttons & 4) bits |= mouse_button::MIDDLE;
    return bits;
}

// The pointer over the canvas, whatever its size on the page, in the driver's
// units (twice 640x480).
void queue_move(WebFrontend& frontend, const EmscriptenMouseEvent& e) {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size(CANVAS, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width < 1 ||
        height < 1)
        return;
    const int x = std::clamp(static_cast<int>(e.targetX * 640 / width), 0, 639);
    const int y = std::clamp(static_cast<int>(e.targetY * 480 / height), 0, 479);
    frontend.queue_input({WebFrontend::InputEvent::Kind::move, {}, 2 * x, 2 * y});
}

EM_BOOL on_canvas_mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& frontend = *static_cast<WebFrontend*>(self);
    queue_move(frontend, *e);
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        frontend.queue_input({WebFrontend::InputEvent::Kind::buttons, {}, 0, 0, buttons_of(e->buttons)});
    return EM_TRUE;
}

// A button let go outside the canvas still comes up.
EM_BOOL on_window_mouse_up(int, const EmscriptenMouseEvent* e, void* self) {
    static_cast<WebFrontend*>(self)->queue_input(
        {WebFrontend::InputEvent::Kind::buttons, {}, 0, 0, buttons_of(e->buttons)});
    return EM_FALSE;
}

}  // namespace

void WebFrontend::listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_key);
    emscripten_set_mousemove_callback(CANVAS, this, true, on_canvas_mouse);
    emscripten_set_mousedown_callback(CANVAS, this, true, on_canvas_mouse);
    emscripten_set_mouseup_callback(CANVAS, this, true, on_canvas_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, on_window_mouse_up);
}

void WebFrontend::stop_listening() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(CANVAS, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(CANVAS, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(CANVAS, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

}  // namespace zo63
