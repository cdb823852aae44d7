#pragma once

#include <cstdint>
#include <functional>
#include <span>

// The reader's own mouse pointer, drawn over a saved 16x16 block, and the
// polls every screen loop makes once per displayed frame.

namespace zo63 {

class Reader;

inline constexpr int POINTER_SIZE = 16;
inline constexpr int POINTER_MAX_X = 624;
inline constexpr int POINTER_MAX_Y = 464;
enum PointerImage : uint8_t { POINTER_ARROW = 0, POINTER_PREV = 1, POINTER_NEXT = 2, POINTER_DISK = 3 };

struct PointerPoll {
    uint16_t buttons = 0;
    int x = 0;
    int y = 0;
};

void init_mouse(Reader& reader);
void restore_mouse_speed(Reader& reader);
// Driver ranges 0..1248 x 0..928 and speed 150 (start-up, after mode changes).
void set_mouse_ranges_and_speed(Reader& reader);

void draw_pointer(Reader& reader, int x, int y);
void draw_disk_pointer(Reader& reader, int x, int y);
void erase_pointer(Reader& reader);
void save_under_pointer(Reader& reader);
// The pointer protocol's refresh: save_under_pointer, then erase_pointer.
void refresh_pointer(Reader& reader);

PointerPoll poll_pointer(Reader& reader);
PointerPoll poll_menu_pointer(Reader& reader);
PointerPoll poll_save_pointer(Reader& reader);

// A list whose selection bar follows the pointer (the music box).
struct PointerList {
    std::span<const uint8_t> rows;      // 1 for a line that can be chosen
    uint16_t* current = nullptr;        // the line under the bar
    std::function<void()> unhighlight;  // removes the bar at *current
    std::function<void()> highlight;    // draws the bar at *current
};
PointerPoll poll_list_pointer(Reader& reader, const PointerList& list);

}  // namespace zo63
