// F12: what one screenshot of the 640x480 screen costs (the frame the window
// shows stalls for that long).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/machine.h"
#include "platform/png_frame.h"
#include "platform/screenshot.h"
#include "platform/virtual_frontend.h"

namespace zo63 {
namespace {

namespace fs = std::filesystem;

// A 640x480x256 screen with gradients and some noise, like a picture.
void paint(Vga& vga) {
    vga.bios_set_mode(0x5F);
    std::mt19937 noise(63);
    for (uint32_t i = 0; i < 640 * 480; ++i) {
        // The screen is written through a 64 KiB window. The base is moved to the 64 KiB boundary
        // at or below i, and the byte goes at the offset within it. For example, i = 70000 gives
        // base 65536 and offset 4464.
        vga.set_window_base(i & ~0xFFFFu);
        const uint32_t x = i % 640, y = i / 640;
        // The noise adds 0 to 3 on top of gradients across x and y.
        vga.window()[i & 0xFFFF] = static_cast<uint8_t>((x / 5 + y / 4 + (noise() % 4)) & 0xFF);
    }
}

void BM_EncodeScreenPng(benchmark::State& state) {
    Vga vga;
    paint(vga);
    Frame frame;
    // The frame is rendered once, outside the loop, so only encode_png is timed.
    vga.render(frame);
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = encode_png(frame);
        // A missing result counts as 0 bytes.
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    // The counter shows the size from the last iteration. Every iteration encodes the same frame.
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeScreenPng)->Unit(benchmark::kMillisecond);

void BM_TakeScreenshot(benchmark::State& state) {
    // Every run uses the same fixed folder, and all of it is removed at the end.
    const fs::path dir = fs::temp_directory_path() / "zo63_screenshot_bench";
    fs::create_directories(dir);
    VirtualFrontend frontend;
    MachineOptions options;
    options.current_directory = dir;
    options.sound_card = false;
    Machine machine(frontend, options);
    paint(machine.vga);
    for (auto _ : state) {
        auto name = take_screenshot(machine, 0);
        // The file is removed while timing is paused, so each timed screenshot starts from an
        // empty folder without the removal being counted.
        state.PauseTiming();
        if (name) fs::remove(dir / *name);
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_TakeScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zo63
