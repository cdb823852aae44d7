// The machine's display path: turning video memory into a picture, and the
// unchanged-frame check the window makes every frame.
#include <benchmark/benchmark.h>

#include "platform/vga.h"

namespace zo63 {
namespace {

void fill(Vga& vga, uint8_t mode) {
    vga.bios_set_mode(mode);
    for (size_t i = 0; i < 640 * 480; ++i) vga.memory()[i] = static_cast<uint8_t>(i * 7);
    vga.set_map_mask(0x0F);
    for (int i = 0; i < 38400; ++i) vga.planar_write(static_cast<uint16_t>(i), static_cast<uint8_t>(i));
}

void BM_Render(benchmark::State& state) {
    Vga vga;
    fill(vga, static_cast<uint8_t>(state.range(0)));
    Frame frame;
    uint64_t n = 0;
    for (auto _ : state) {
        vga.render(frame, n++);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(frame.pixels.size()));
}
// 03h text, 12h planar, 13h 320x200, 5Fh 640x480x256.
BENCHMARK(BM_Render)->Arg(0x03)->Arg(0x12)->Arg(0x13)->Arg(0x5F);

void BM_UnchangedFrameCheck(benchmark::State& state) {
    Vga vga;
    fill(vga, 0x5F);
    std::vector<uint8_t> shown;
    vga.visible_state(shown, 0);
    for (auto _ : state) benchmark::DoNotOptimize(vga.visible_state_is(shown, 0));
}
BENCHMARK(BM_UnchangedFrameCheck);

}  // namespace
}  // namespace zo63
