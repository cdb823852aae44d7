// A page turn of the menu: the list area repainted from the screen store,
// then draw_menu_page on a page whose 40 lines are full of text, each
// character with its shadow (2 x 40 x 31 glyphs), with the header line.

#include <benchmark/benchmark.h>

#include <string>

#include "display/card_table.h"
#include "fonts/fonts.h"
#include "platform/machine.h"
#include "reader/menu_pages.h"
#include "reader/reader.h"
#include "support/null_frontend.h"

namespace zo63 {
namespace {

// Two pages of full lines; every other line of page 0 a heading.
Issue full_pages_issue() {
    Issue issue;
    issue.font = reader_font();
    for (int n = 0; n < 80; ++n) {
        std::string line = n % 2 ? "\xAB" : "";
        line += "Cikk \x8F\x8B\x93\x96 \xA7rz\x82s " + std::to_string(n);
        while (line.size() < MENU_LINE_CELLS) line += char('a' + n % 26);
        issue.menu_text.insert(issue.menu_text.end(), line.begin(), line.end());
        issue.menu_text.push_back('\r');
        issue.menu_text.push_back('\n');
        issue.entry_types.push_back(1);
        issue.entry_offsets.push_back(0);
    }
    issue.menu_text.push_back(0);
    return issue;
}

void BM_MenuPageTurn(benchmark::State& state) {
    testing::NullFrontend frontend;
    Machine machine(frontend);
    const Issue issue = full_pages_issue();
    Reader reader(machine, issue, ReaderOptions{"no-archive", {}, false});
    reader.display.select_card(VESA_CARD);
    reader.display.set_video_mode();
    reader.store.store_menu_screen([&] {
        uint8_t* memory = machine.vga.memory();
        for (uint32_t i = 0; i < 640 * 480; ++i)
            memory[i] = static_cast<uint8_t>(16 + (i % 640 / 40 + i / 640 / 40) % 16);
    });
    build_page_table(reader);
    for (auto _ : state) {
        reader.menu.current_page ^= 1;
        reader.store.restore_menu_area();
        draw_menu_page(reader);
        benchmark::DoNotOptimize(machine.vga.memory()[100 * 640 + 20]);
    }
}
BENCHMARK(BM_MenuPageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zo63
