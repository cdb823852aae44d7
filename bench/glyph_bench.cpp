// A full menu page of text: two columns of 20 lines, 31 characters a line in
// 9-pixel cells, each character drawn as a shadow in colour 7 at (x+2, y+2)
// and then in the text colour: 2 x 40 x 31 draw_glyph calls.

#include <benchmark/benchmark.h>

#include <string>

#include "display/card_table.h"
#include "display/display_driver.h"
#include "drawing/glyph.h"
#include "fonts/fonts.h"
#include "platform/machine.h"
#include "support/null_frontend.h"

namespace zo63 {
namespace {

constexpr int LINES_PER_COLUMN = 20;
constexpr int LINE_LENGTH = 31;
constexpr int CELL_WIDTH = 9;
constexpr int LINE_PITCH = 16;
constexpr int COLUMN_X[2] = {20, 330};
constexpr int FIRST_LINE_Y = 90;
constexpr uint8_t SHADOW = 7;
constexpr uint8_t TEXT = 4;

// Hungarian text with the substituted letters and a few box-drawing bytes.
std::string menu_line(int n) {
    std::string line = "\x8F\x8B\x93\x96 Cikk \xA7rz\x82s \xFB \xB3\xC4\xDA ";
    line += std::to_string(n);
    while (int(line.size()) < LINE_LENGTH) line += ' ' + std::string(1, char('a' + n % 26));
    line.resize(LINE_LENGTH);
    return line;
}

void BM_MenuPageWithShadows(benchmark::State& state) {
    testing::NullFrontend frontend;
    Machine machine(frontend);
    DisplayDriver display(machine);
    display.select_card(VESA_CARD);
    display.set_video_mode();
    const FontTable& font = reader_font();
    std::string lines[2 * LINES_PER_COLUMN];
    for (int i = 0; i < 2 * LINES_PER_COLUMN; ++i) lines[i] = menu_line(i);

    for (auto _ : state) {
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < LINES_PER_COLUMN; ++row) {
                const std::string& line = lines[column * LINES_PER_COLUMN + row];
                int y = FIRST_LINE_Y + row * LINE_PITCH;
                for (int i = 0; i < LINE_LENGTH; ++i) {
                    int x = COLUMN_X[column] + i * CELL_WIDTH;
                    uint8_t ch = uint8_t(line[i]);
                    draw_glyph(display, font, ch, SHADOW, x + 2, y + 2);
                    draw_glyph(display, font, ch, TEXT, x, y);
                }
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["glyphs"] = benchmark::Counter(
        double(state.iterations()) * 2 * 2 * LINES_PER_COLUMN * LINE_LENGTH, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MenuPageWithShadows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zo63
