// Drawing on the banked screen: decoding a full 640x480 PCX picture from its
// unpacked stream in 4,096-byte chunks, and the menu's highlight bar.

#include <benchmark/benchmark.h>

#include <vector>

#include "display/display_driver.h"
#include "drawing/pcx_decoder.h"
#include "drawing/selection_bar.h"
#include "platform/machine.h"
#include "support/null_frontend.h"

namespace zo63 {
namespace {

// Members are built in declaration order, so the frontend exists before the machine and the
// machine before the display. Card 0 and the video mode are set in the constructor body, once all
// three exist.
struct Screen {
    Screen() {
        display.select_card(0);
        display.set_video_mode();
    }
    testing::NullFrontend frontend;
    Machine machine{frontend};
    DisplayDriver display{machine};
};

// Pixels of a drawn picture (long runs) or a photograph (few runs).
std::vector<uint8_t> picture_pixels(bool photo) {
    std::vector<uint8_t> p(SCREEN_BYTES);
    uint32_t seed = 12345;
    for (size_t i = 0; i < p.size(); ++i) {
        // The seed advances for every pixel but only feeds photo pixels. Its top 3 bits add noise
        // of 0 to 7.
        seed = seed * 1103515245u + 12345u;
        // A drawn pixel changes value only every 8 rows and every 80 columns, so each row is 8
        // runs of 80 equal pixels. A photo pixel changes every 3 columns and carries noise
        // besides, so runs stay short.
        p[i] = photo ? uint8_t((i % 640) / 3 + (seed >> 29)) : uint8_t((i / 640) / 8 + (i % 640) / 80);
    }
    return p;
}

// Encodes the whole screen as one run-length stream that ignores row ends. After the header come
// the runs, then 0x0C and 768 palette bytes of 0x80.
std::vector<uint8_t> pcx_stream(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> s(PCX_HEADER_BYTES, 0);
    s[0] = 0x0A, s[1] = 5, s[2] = 1, s[3] = 8, s[12] = 0x80, s[13] = 0x02;
    for (size_t i = 0; i < pixels.size();) {
        size_t n = 1;
        while (i + n < pixels.size() && pixels[i + n] == pixels[i] && n < 63) ++n;
        // A count byte is 0xC0|n, with n at most 63. A lone pixel of 0xC0 or more still needs a
        // count of 1, or it would be read as a count. A run of 80 becomes 0xFF, then 0xD1 for the
        // remaining 17.
        if (n > 1 || pixels[i] >= 0xC0) s.push_back(uint8_t(0xC0 | n));
        s.push_back(pixels[i]);
        i += n;
    }
    s.push_back(0x0C);
    s.insert(s.end(), 768, 0x80);
    return s;
}

void BM_DecodePcx640x480(benchmark::State& state) {
    Screen screen;
    PcxDecoder decoder(screen.display);
    const auto stream = pcx_stream(picture_pixels(state.range(0) != 0));
    for (auto _ : state) {
        decoder.begin_pcx_stream();
        // The stream goes in 4096-byte pieces, and the last piece takes whatever is left.
        for (size_t at = 0; at < stream.size(); at += 4096)
            decoder.draw_pcx_chunk(stream.data() + at, std::min<size_t>(4096, stream.size() - at));
        benchmark::DoNotOptimize(screen.machine.vga.memory());
    }
    // Counts compressed stream bytes, which is why the drawn picture has far fewer bytes to count
    // than the photo.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.SetLabel(state.range(0) ? "photo" : "drawn");
}
// Argument 0 is the drawn picture and 1 is the photo.
BENCHMARK(BM_DecodePcx640x480)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HighlightAndRestoreBar(benchmark::State& state) {
    Screen screen;
    std::vector<uint8_t> buffer(bar_buffer_size(300));
    for (auto _ : state) {
        // Each iteration highlights the bar and then restores it from the same buffer, so the next
        // iteration starts from the same screen.
        highlight_bar(screen.display, 240, 102, 300, buffer, 4);
        restore_bar(screen.display, 240, 102, 300, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_HighlightAndRestoreBar)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zo63
