// The sound's cost: one retrace's worth of audio (800 stereo frames at
// 48 kHz) rendered from the issue's modules, which the headless run does at
// every tick and the SDL callback does continuously; loading a module; the
// UltraSound probe through the machine's ports.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music/ultrasound.h"
#include "platform/module_player.h"
#include "platform/virtual_frontend.h"
#include "reader/reader.h"

namespace {

using namespace zo63;

std::vector<uint8_t> issue_module(int n) {
    const std::string path =
        std::string(ZO63_SOURCE_DIR) + "/issue-src/modules/tune" + std::to_string(n) + ".mod";
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void BM_RenderOneRetrace(benchmark::State& state) {
    const auto module = issue_module(static_cast<int>(state.range(0)));
    ModulePlayer player;
    if (!player.load(module)) {
        state.SkipWithError("module missing");
        return;
    }
    player.start();
    std::vector<int16_t> buffer(ModulePlayer::FRAMES_PER_RETRACE * 2);
    for (auto _ : state) {
        player.render(buffer.data(), ModulePlayer::FRAMES_PER_RETRACE);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(ModulePlayer::FRAMES_PER_RETRACE));
}
BENCHMARK(BM_RenderOneRetrace)->Arg(1)->Arg(2);

void BM_LoadModule(benchmark::State& state) {
    const auto module = issue_module(1);
    ModulePlayer player;
    for (auto _ : state) benchmark::DoNotOptimize(player.load(module));
}
BENCHMARK(BM_LoadModule);

void BM_DetectUltraSound(benchmark::State& state) {
    VirtualFrontend frontend;
    Machine machine(frontend);
    Issue issue;
    Reader reader(machine, issue, ReaderOptions{"none", nullptr});
    for (auto _ : state) {
        detect_ultrasound(reader.music, reader.machine.sound);
        benchmark::DoNotOptimize(reader.music.gus_found);
    }
}
BENCHMARK(BM_DetectUltraSound);

}  // namespace
