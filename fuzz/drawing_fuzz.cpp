// PCX and CEL streams of any bytes, cut into chunks of any size, drawn on any
// card at any position: nothing is written outside video memory, and nothing
// lands past the 640x480 screen (every card shows banks 0 to 4 within it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drawing/cel_image.h"
#include "drawing/cel_stream.h"
#include "drawing/pcx_decoder.h"
#include "fuzz_machine.h"

namespace {

template <class Sink>
void feed(const uint8_t* data, size_t size, size_t chunk, Sink&& sink) {
    for (size_t at = 0; at < size; at += chunk) sink(data + at, std::min(chunk, size - at));
    sink(data, 0);
}

// Nothing written past `from`: compared with memcmp, which is not instrumented
// byte by byte, so the check stays cheap beside the drawing it guards.
bool untouched_past(const zo63::Vga& vga, size_t from) {
    static const std::vector<uint8_t> zeros(zo63::Vga::VIDEO_MEMORY_SIZE, 0);
    return std::memcmp(vga.memory() + from, zeros.data(), zo63::Vga::VIDEO_MEMORY_SIZE - from) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zo63;
    if (size < 6) return 0;
    FuzzMachine& b = fuzz_machine();
    DisplayDriver& display = b.display;
    display.select_card(0);
    display.set_video_mode();
    display.card_index = data[0] % 32;  // the table's cards and a few past it
    const size_t chunk = 1 + data[1] * 61;
    const uint16_t x = uint16_t(data[2] << 2 | data[3] >> 6), y = uint16_t(data[4] << 1);
    const uint8_t* body = data + 5;
    const size_t length = size - 5;
    switch (data[3] % 3) {
        case 0: {
            PcxDecoder pcx(display);
            pcx.begin_pcx_stream();
            feed(body, length, chunk, [&](const uint8_t* c, size_t n) { pcx.draw_pcx_chunk(c, n); });
            break;
        }
        case 1: {
            CelStream cel(display);
            cel.begin_cel_stream(x, y);
            feed(body, length, chunk, [&](const uint8_t* c, size_t n) { cel.draw_cel_chunk(c, n); });
            break;
        }
        default:
            draw_button_image(display, std::span<const uint8_t>(body, length), x, y);
            break;
    }
    if (!untouched_past(b.machine.vga, SCREEN_BYTES)) abort();
    return 0;
}
