/*
 * Builds a complete issue in memory for packer tests. Helpers make a synthetic 256-entry palette,
 * solid indexed PNGs and minimal module files. fixture_issue_sources then stores every source file
 * the packer reads in one IssueSources, keyed by path. The menu, pointer and music box texts come
 * from private helpers, so their line counts and positions stay fixed for the tests that rely on
 * them. Tests take the result, replace or erase single files, and pack it.
 */
#include "packer/fixture.h"

#include "packer/pictures.h"
#include "packer/png_io.h"

namespace zo63 {

// 768 bytes hold 256 RGB triples, with entry i = (i, 255 - i, i / 2); for example entry 40 is (40,
// 215, 20). Red alone differs in every entry, so no two colours are equal.
std::vector<uint8_t> fixture_palette() {
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 256; ++i) {
        palette[3 * i] = static_cast<uint8_t>(i);
        palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
        palette[3 * i + 2] = static_cast<uint8_t>(i / 2);
    }
    return palette;
}

std::vector<uint8_t> fixture_png(int width, int height, uint8_t index) {
    // The product is computed in size_t, so width times height cannot overflow int.
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, index);
    return write_indexed_png(width, height, pixels, fixture_palette(), false);
}

std::vector<uint8_t> fixture_module(const std::string& title) {
    // A 1084-byte header is followed by 1024 zero bytes, one pattern of 64 rows of four 4-byte
    // notes.
    std::vector<uint8_t> module(1084 + 1024, 0);
    // Copies at most 20 bytes of the title; shorter titles leave the rest of the field zero.
    std::copy(title.begin(), title.begin() + std::min<size_t>(title.size(), 20), module.begin());
    module[950] = 1;    // song length: one position
    module[951] = 127;  // restart byte
    const char signature[] = "M.K.";
    // Copies the four signature characters without the string's NUL, at the offset where
    // four-channel modules carry "M.K.".
    std::copy(signature, signature + 4, module.begin() + 1080);
    return module;
}

namespace {

std::string fixture_menu() {
    // After the comment, menu lines are: 0 the CEL line, 1 blank, 2 the heading, 3 blank, 4 the
    // article entry, and 5 the picture entry. The loop then adds 34 blank lines, for 40 menu lines
    // in all.
    std::string menu = "# fixture contents\n{CEL DOT}\n\n{H}Heading\n\n First article || article first\n";
    menu += " A picture || picture pic\n";
    for (int line = 6; line < 40; ++line) menu += "\n";
    return menu;
}

std::string fixture_pointers() {
    // Each of the four images has 16 rows. Even rows are all '.' (byte 00) and odd rows alternate
    // 'o' and 'x' (C5 and FE), so byte 16 of an image is C5 and byte 17 is FE.
    std::string text = "legend . 00\nlegend o C5\nlegend x FE\n";
    for (const char* name : {"arrow", "prev", "next", "disk"}) {
        text += std::string("image ") + name + "\n";
        for (int row = 0; row < 16; ++row) text += row % 2 ? "oxoxoxoxoxoxoxox\n" : "................\n";
    }
    return text;
}

std::string fixture_music_box() {
    std::string text = "\n\n┌──────┐\n";
    for (int line = 3; line < 9; ++line) text += "│      ║\n";
    text += "│ ■ One ║ || choice\n│ ■ Two ║ || choice\n│ ■ --- ║ || choice\n╘══════╝\n";
    return text;
}

}  // namespace

IssueSources fixture_issue_sources() {
    IssueSources sources;
    sources.put_text("issue.txt", "name = Fixture issue\n");
    std::vector<uint8_t> background(640 * 480);
    for (size_t i = 0; i < background.size(); ++i)
        background[i] = static_cast<uint8_t>(16 + (i / 640 / 40 + i % 640 / 40) % 16);
    sources.put("background.png", write_indexed_png(640, 480, background, fixture_palette(), false));
    std::vector<uint8_t> dot(8 * 6, 9);
    // The 8x6 CEL is index 9 except for the first and last pixels of its top row, which are index
    // 0.
    dot[0] = dot[7] = 0;
    sources.put("cels/DOT.png", write_indexed_png(8, 6, dot, fixture_palette(), true));
    sources.put_text("menu.txt", fixture_menu());
    sources.put_text("articles/first.txt",
                     "{H}Első cikk{N}\nŐsz és tűz: {E}árvíztűrő tükörfúrógép{N}\n{CEL DOT}\n");
    sources.put("pictures/pic.png", fixture_png(320, 200, 40));
    sources.put("intro1.png", fixture_png(640, 480, 1));
    sources.put("intro2.png", fixture_png(640, 480, 2));
    sources.put("modules/tune1.mod", fixture_module("first tune"));
    sources.put("modules/tune2.mod", fixture_module("second tune"));
    std::vector<uint8_t> title(640 * 480);
    // Six bands of 80 rows use indexes 0 to 5, one for each of the six triples in title_palette.
    for (size_t i = 0; i < title.size(); ++i) title[i] = static_cast<uint8_t>(i / 640 / 80);
    const std::vector<uint8_t> title_palette = {204, 204, 204, 164, 112, 92, 0,   0,   0,
                                                156, 216, 168, 64,  64,  64, 128, 128, 128};
    sources.put("title.png", write_indexed_png(640, 480, title, title_palette, false));
    // Makes one PNG per BUTTON_IMAGES layout, at the layout's width and BUTTON_HEIGHT.
    for (const ButtonLayout& layout : BUTTON_IMAGES)
        sources.put(std::string("buttons/") + layout.file + ".png",
                    fixture_png(layout.width, BUTTON_HEIGHT, 30));
    sources.put_text("pointers.txt", fixture_pointers());
    sources.put_text("music_box.txt", fixture_music_box());
    std::vector<uint8_t> screen(4000);
    // 4000 bytes make 2000 character/attribute pairs. Every 160 bytes the character moves to the
    // next letter, so the first 160 bytes use 'A', the next 160 use 'B', and so on. Every
    // attribute byte is 0x17.
    for (size_t i = 0; i < screen.size(); i += 2) screen[i] = 'A' + i / 160 % 26, screen[i + 1] = 0x17;
    sources.put("hidden_screen.bin", screen);
    return sources;
}

}  // namespace zo63
