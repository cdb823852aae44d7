/*
 * Shows the two intro pictures, each held by timed_wait until its time runs out or the user
 * answers, then faded. Times are clock_value counts of the DOS seconds and hundredths. clock_since
 * adds 60 to a seconds value below the start's, so a wait that crosses a minute boundary keeps
 * growing.
 */
#include "viewers/intro.h"

#include "content/picture.h"
#include "reader/reader.h"

namespace zo63 {

namespace {

constexpr uint8_t SECONDS_PER_MINUTE = 60;

// The clock value, with seconds below the start's counted in the next minute.
uint16_t clock_since(const DosTime& time, uint8_t start_seconds) {
    DosTime t = time;
    if (t.seconds < start_seconds) t.seconds = static_cast<uint8_t>(t.seconds + SECONDS_PER_MINUTE);
    return clock_value(t);
}

void show_one(Reader& reader, BlockSlot block, uint16_t wait) {
    show_picture(reader.archive, reader.display, reader.pcx, reader.issue.block_offsets[block]);
    reader.machine.flush_keyboard();
    timed_wait(reader, wait);
    reader.display.fade_out();
}

}  // namespace

uint16_t clock_value(const DosTime& time) {
    return static_cast<uint16_t>((time.seconds * 256 + time.hundredths) >> 1);
}

void timed_wait(Reader& reader, uint16_t n) {
    Machine& machine = reader.machine;
    const DosTime start = machine.get_time();
    // Example: a start at 59.99 s gives (59 x 256 + 99) >> 1 = 7601, so n = 300 ends once the
    // count passes 7901. At 1.00 s the seconds read 61, giving 7808.
    const uint32_t deadline = uint32_t{clock_value(start)} + n;
    for (;;) {
        if (clock_since(machine.get_time(), start.seconds) > deadline) return;
        if (machine.key_waiting()) {
            machine.read_key();
            return;
        }
        if (reader.pointer.mouse_present && machine.read_mouse().buttons != 0) return;
    }
}

void run_intro(Reader& reader) {
    reader.view = View::intro;
    show_one(reader, BLOCK_INTRO_1, INTRO_1_WAIT);
    show_one(reader, BLOCK_INTRO_2, INTRO_2_WAIT);
    reader.display.screen_off();
}

}  // namespace zo63
