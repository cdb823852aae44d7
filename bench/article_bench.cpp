// Page turns as the user makes them: a menu page by key (End and Home in
// turn: highlight, list repaint, page, buttons, first entry) and an article page.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/article.h"
#include "display/geometry.h"
#include "packer/fixture.h"
#include "packer/packer.h"
#include "platform/keyboard.h"
#include "platform/virtual_frontend.h"
#include "reader/button_bar.h"
#include "reader/menu_keys.h"
#include "reader/menu_loop.h"
#include "reader/menu_pages.h"
#include "reader/pointer.h"
#include "reader/reader.h"
#include "viewers/article_viewer.h"

namespace {

using namespace zo63;

constexpr int PAGES = 12;

// Twelve pages of columns laid out as the issue lays them: blank, heading,
// blank, fifteen entries, blank; every entry opens the same long article.
std::string bench_menu() {
    std::string menu = "# bench contents\n";
    for (int column = 0; column < 2 * PAGES; ++column) {
        menu += "\n{H}Column " + std::to_string(column) + "\n\n\n";
        for (int row = 4; row < 19; ++row)
            menu += " Entry " + std::to_string(column * 20 + row) + " of the bench || article first\n";
        menu += "\n";
    }
    return menu;
}

// 400 lines of 76 characters: full pages of the widest text.
std::string bench_article() {
    std::string text;
    for (int line = 0; line < 400; ++line) {
        std::string row = "Line " + std::to_string(line) + " ";
        while (row.size() < 76) row += static_cast<char>('a' + row.size() % 26);
        text += row + "\n";
    }
    return text;
}

// A packed issue in a temporary folder and a reader on the menu screen.
struct BenchReader {
    std::filesystem::path dir;
    PackedIssue packed;
    VirtualFrontend frontend;
    std::unique_ptr<Machine> machine;
    std::unique_ptr<Reader> reader;

    BenchReader() {
        IssueSources sources = fixture_issue_sources();
        sources.put_text("menu.txt", bench_menu());
        sources.put_text("articles/first.txt", bench_article());
        packed = pack_issue(sources, PackOptions{1});
        std::string pattern = (std::filesystem::temp_directory_path() / "zo63-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        std::ofstream(dir / "ZO#63.EXE", std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.archive.data()),
                   static_cast<std::streamsize>(packed.archive.size()));
        MachineOptions options;
        options.current_directory = dir;
        machine = std::make_unique<Machine>(frontend, options);
        reader = std::make_unique<Reader>(*machine, packed.issue, ReaderOptions{"ZO#63.EXE", nullptr});
        show_menu();
    }
    ~BenchReader() {
        reader.reset();
        std::filesystem::remove_all(dir);
    }

    void show_menu() {
        Reader& r = *reader;
        r.display.select_card(0);
        r.display.set_video_mode();
        r.store.store_menu_screen([this] {
            uint8_t* memory = machine->vga.memory();
            for (uint32_t i = 0; i < SCREEN_BYTES; ++i) memory[i] = static_cast<uint8_t>(16 + i % 640 / 40);
        });
        r.store.restore_menu_screen(r.issue.menu_palette);
        init_mouse(r);
        build_page_table(r);
        update_page_buttons(r);
        draw_menu_page(r);
        select_first_entry(r);
    }
};

void BM_MenuPageTurnByKey(benchmark::State& state) {
    BenchReader bench;
    Reader& r = *bench.reader;
    bool to_end = true;
    for (auto _ : state) {
        r.machine.keyboard.push(Key{0, to_end ? scan::END : scan::HOME});
        handle_menu_key(r);
        to_end = !to_end;
        benchmark::DoNotOptimize(r.menu.current_entry);
    }
    if (r.menu.last_page != PAGES - 1) state.SkipWithError("the bench contents did not give 12 pages");
}
BENCHMARK(BM_MenuPageTurnByKey)->Unit(benchmark::kMicrosecond);

// The viewer's page turn: buttons, list repaint, title, numbers, 20 lines of 76 characters.
void BM_ArticlePageTurn(benchmark::State& state) {
    BenchReader bench;
    Reader& r = *bench.reader;
    load_article(r.archive, r.issue.entry_offsets.at(r.menu.current_entry), r.article_buffer);
    uint8_t page = 0;
    for (auto _ : state) {
        page = static_cast<uint8_t>((page + 1) % (r.article_buffer.article_last_page + 1));
        r.article.article_page = page;
        update_article_buttons(r);
        r.store.restore_menu_area();
        draw_article_page(r);
        refresh_pointer(r);
    }
    if (r.article_buffer.article_last_page < 19)
        state.SkipWithError("the bench article gave fewer than 20 pages");
}
BENCHMARK(BM_ArticlePageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
