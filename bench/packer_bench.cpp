// The packer's conversions and a whole (small) issue.
#include <benchmark/benchmark.h>

#include "packer/fixture.h"
#include "packer/packer.h"
#include "packer/pcx.h"
#include "packer/quantise.h"

namespace zo63 {
namespace {

// The value i/7 % 256 gives runs of 7 equal pixels, cycling through all 256 values.
void BM_EncodePcx640x480(benchmark::State& state) {
    PalettedPicture picture{640, 480, std::vector<uint8_t>(640 * 480), {}};
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<uint8_t>(i / 7 % 256);
    for (auto _ : state) benchmark::DoNotOptimize(encode_pcx(picture));
    // Counts the pixels encoded per iteration, 307200 of them.
    state.SetBytesProcessed(state.iterations() * picture.pixels.size());
}
BENCHMARK(BM_EncodePcx640x480);

void BM_MapTrueColourCelToMenuPalette(benchmark::State& state) {
    PngImage image{160, 96, {}, false, {}, {}};
    for (int i = 0; i < 160 * 96; ++i)
        image.rgba.push_back({static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i / 160 * 2),
                              static_cast<uint8_t>(i % 160), 255});
    // A 768-byte palette whose entries are (i*37)%64, so every entry lies between 0 and 63.
    std::array<uint8_t, 768> palette{};
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>((i * 37) % 64);
    for (auto _ : state) benchmark::DoNotOptimize(map_to_palette(image, {palette, 1, 255, true}));
    // Items are the picture's pixels, 160*96 = 15360 per iteration.
    state.SetItemsProcessed(state.iterations() * image.rgba.size());
}
BENCHMARK(BM_MapTrueColourCelToMenuPalette);

void BM_PackFixtureIssue(benchmark::State& state) {
    const IssueSources sources = fixture_issue_sources();
    for (auto _ : state)
        benchmark::DoNotOptimize(pack_issue(sources, {static_cast<unsigned>(state.range(0))}));
}
BENCHMARK(BM_PackFixtureIssue)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zo63
