#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The seven picture buttons along the bottom of the menu screen.

namespace zo63 {

class Reader;

enum Button : uint8_t {
    BUTTON_PREV,
    BUTTON_NEXT,
    BUTTON_UP,
    BUTTON_MUSIC,
    BUTTON_SAVE,
    BUTTON_DOS,
    BUTTON_COLOR,
};
enum class ButtonLook : uint8_t { normal, pressed };

inline constexpr int BUTTON_TOP = 429;
inline constexpr int BUTTON_HEIGHT = 35;

// The button whose clickable area holds (x, y): 429 < y <= 463 and
// left x < x <= right x.
std::optional<Button> button_at(int x, int y);
// The column where the button's image starts.
int button_left_x(Button button);
// The button's record in the ButtonBar block for that look (0..13).
size_t button_record_index(Button button, ButtonLook look);

// Draws the button in that look; with a mouse, waits until no mouse button
// is down (the pointer is not redrawn meanwhile), then refreshes the pointer.
void press_button(Reader& reader, Button button, ButtonLook look);
void update_page_buttons(Reader& reader);
void update_article_buttons(Reader& reader);

}  // namespace zo63
