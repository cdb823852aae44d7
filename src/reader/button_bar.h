#pragma once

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

void press_button(Reader& reader, Button button, ButtonLook look);
void update_page_buttons(Reader& reader);
void update_article_buttons(Reader& reader);

}  // namespace zo63
