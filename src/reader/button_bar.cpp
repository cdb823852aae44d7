#include "reader/button_bar.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "drawing/cel_image.h"
#include "reader/pointer.h"
#include "reader/reader.h"

namespace zo63 {

namespace {

struct BarButton {
    int left;              // first column of the image; clicks count from left + 1
    int right;             // last column that reacts
    size_t normal_record;  // the record of the pressed look follows it
};

// In Button order. The records lie in the ButtonBar block as PREV, COLOR,
// DOS, UP, NEXT, SAVE, MUSIC, each as the normal then the pressed look.
constexpr std::array<BarButton, 7> BAR = {{
    {62, 96, 0},     // BUTTON_PREV
    {138, 173, 8},   // BUTTON_NEXT
    {203, 237, 6},   // BUTTON_UP
    {271, 305, 12},  // BUTTON_MUSIC
    {338, 399, 10},  // BUTTON_SAVE
    {424, 475, 4},   // BUTTON_DOS
    {499, 571, 2},   // BUTTON_COLOR
}};

// Record `index` of the ButtonBar block, found by walking the records from
// the start; empty when the block ends or a record is damaged before it.
std::span<const uint8_t> button_record(const std::vector<uint8_t>& bar, size_t index) {
    std::span<const uint8_t> rest(bar);
    for (size_t i = 0; i < index; ++i) {
        const size_t size = cel_record_size(rest);
        if (size == 0 || size > rest.size()) return {};
        rest = rest.subspan(size);
    }
    const size_t size = cel_record_size(rest);
    if (size == 0) return {};
    return rest.first(std::min(size, rest.size()));
}

void wait_for_release(Reader& reader) {
    while (reader.machine.read_mouse().buttons != 0) {
    }
}

}  // namespace

std::optional<Button> button_at(int x, int y) {
    if (y <= BUTTON_TOP || y > BUTTON_TOP + BUTTON_HEIGHT - 1) return std::nullopt;
    for (size_t i = 0; i < BAR.size(); ++i)
        if (x > BAR[i].left && x <= BAR[i].right) return static_cast<Button>(i);
    return std::nullopt;
}

int button_left_x(Button button) {
    return BAR[button].left;
}

size_t button_record_index(Button button, ButtonLook look) {
    return BAR[button].normal_record + (look == ButtonLook::pressed ? 1 : 0);
}

// Draws the look over the bar; with a mouse, holds until every mouse button
// is up, so that the pressed look lasts as long as the click.
void press_button(Reader& reader, Button button, ButtonLook look) {
    erase_pointer(reader);
    const auto record = button_record(reader.issue.button_bar, button_record_index(button, look));
    draw_button_image(reader.display, record, BAR[button].left, BUTTON_TOP);
    if (reader.pointer.mouse_present) wait_for_release(reader);
    refresh_pointer(reader);
}

void update_page_buttons(Reader& reader) {
    const MenuState& menu = reader.menu;
    press_button(reader, BUTTON_NEXT,
                 menu.current_page < menu.last_page ? ButtonLook::normal : ButtonLook::pressed);
    press_button(reader, BUTTON_PREV, menu.current_page != 0 ? ButtonLook::normal : ButtonLook::pressed);
}

void update_article_buttons(Reader& reader) {
    const uint8_t page = reader.article.article_page;
    const uint8_t last = reader.article_buffer.article_last_page;
    press_button(reader, BUTTON_NEXT, page >= last ? ButtonLook::pressed : ButtonLook::normal);
    press_button(reader, BUTTON_PREV, page == 0 ? ButtonLook::pressed : ButtonLook::normal);
}

}  // namespace zo63
