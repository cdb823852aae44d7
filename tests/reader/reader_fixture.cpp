/*
 * Builds small reader issues in memory and runs a reader over them. FixtureIssue collects menu
 * lines, their entry types, the items they open and CEL pictures, and build() lays these out
 * through ArchiveBuilder, or returns a pair made earlier by the packer. ReaderFixture writes that
 * archive into the carrier file in a temporary folder and keeps the built Issue. Its poll hook
 * scripts mouse releases and any test hook. show_menu then reproduces the menu screen start-up
 * leaves, which the pointer and pixel checks read back.
 */
#include "reader/reader_fixture.h"

#include <algorithm>
#include <cstdio>

#include "display/geometry.h"
#include "drawing/cel_image.h"
#include "fonts/fonts.h"
#include "packer/packer.h"
#include "packer/pcx.h"
#include "reader/button_bar.h"
#include "reader/menu_pages.h"
#include "reader/pointer.h"

namespace zo63::testing {

namespace {

constexpr int ROWS = 20;
constexpr int LINES_PER_PAGE = 40;
// The reader is given this name, and written() stores the archive in this file.
constexpr const char* CARRIER = "ZO#63.EXE";
// Width of each ButtonBar record, in record order.
constexpr int BUTTON_WIDTHS[14] = {35, 35, 73, 73, 52, 52, 35, 35, 36, 36, 62, 62, 35, 35};

std::string numbered(std::string_view text, size_t n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, " %03zu", n);
    return std::string(text) + digits;
}

std::vector<uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> long_article() {
    std::string text;
    // 973 CRLF lines, then a single 1Ah byte ends the text.
    for (int line = 0; line < 973; ++line) text += numbered("Line", line) + " of the long article\r\n";
    text += '\x1A';
    return bytes_of(text);
}

std::vector<uint8_t> short_article() {
    std::string text =
        "\xAB"
        "A heading\xAC\r\nPlain text and \xAD"
        "emphasis\xAC.\r\n\xFD"
        "DOT.CEL\r\n";
    for (int line = 3; line < 30; ++line) text += numbered("Text line", line) + "\r\n";
    text += '\x1A';
    return bytes_of(text);
}

std::vector<uint8_t> pcx_picture(int width, int height) {
    PalettedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(size_t(width) * height);
    // The value is x / 128 + y / 16, which is constant along 128-pixel runs. For width 320, i =
    // 130 is x 130, y 0, giving 1.
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] =
            static_cast<uint8_t>(i % width / 128 + i / width / 16);  // long runs: quick to pack
    // i * 7 is cut to its low byte.
    for (int i = 0; i < 768; ++i) picture.palette[i] = static_cast<uint8_t>(i * 7);
    return encode_pcx(picture);
}

// A CEL record with a zero palette.
std::vector<uint8_t> cel_record(int width, int height, const std::vector<uint8_t>& pixels) {
    // The header is zero-filled up to CEL_PIXELS_OFFSET, and its fields are little-endian. The
    // 32-bit pixel count goes in two 16-bit halves at 12 and 14: 40x30 gives 1200, stored as B0 04
    // 00 00.
    std::vector<uint8_t> cel(CEL_PIXELS_OFFSET, 0);
    auto put16 = [&](size_t at, uint32_t v) {
        cel[at] = static_cast<uint8_t>(v);
        cel[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    const uint32_t size = uint32_t(width) * height;
    put16(0, CEL_MAGIC);
    put16(2, width);
    put16(4, height);
    cel[10] = 8;
    put16(12, size);
    put16(14, size >> 16);
    cel.insert(cel.end(), pixels.begin(), pixels.end());
    return cel;
}

// 14 records of height 35 are placed back to back in BUTTON_WIDTHS order. show_menu finds a record
// by stepping over earlier ones with cel_record_size.
std::vector<uint8_t> button_bar() {
    std::vector<uint8_t> bar;
    for (int r = 0; r < 14; ++r) {
        const auto pixels = std::vector<uint8_t>(size_t(BUTTON_WIDTHS[r]) * 35, FIXTURE_BUTTON_COLOUR + r);
        const auto record = cel_record(BUTTON_WIDTHS[r], 35, pixels);
        bar.insert(bar.end(), record.begin(), record.end());
    }
    return bar;
}

std::array<uint8_t, 768> menu_palette() {
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        // Each component is kept in 0..63 by % 64. For i = 30 the colour is 30, 26, 18.
        palette[3 * i] = static_cast<uint8_t>(i % 64);
        palette[3 * i + 1] = static_cast<uint8_t>(i * 3 % 64);
        palette[3 * i + 2] = static_cast<uint8_t>(i * 7 % 64);
    }
    return palette;
}

// Row r of a standard column.
void standard_line(FixtureIssue& fixture, size_t line, int row, size_t column) {
    const std::string separator(MENU_LINE_CELLS, '\xC4');
    // Rows 0 and 19 are not set, so they keep the blank line that resize gave them.
    if (row == 1 || row == 3) {
        fixture.set_line(line, separator);
    } else if (row == 2) {
        fixture.set_line(line, numbered("\xAB"
                                        "Column",
                                        column));
    } else if (row >= 4 && row <= 18) {
        // Rows 6, 9, 12, 15 and 18 are pictures, and row 6 opens the 320x200 one.
        const bool picture = row % 3 == 0;
        const int item = picture ? (row == 6 ? ITEM_PICTURE_LOW : ITEM_PICTURE)
                                 : (line == 4 ? ITEM_LONG_ARTICLE : ITEM_ARTICLE);
        fixture.set_line(line, numbered("Entry", line), picture ? ENTRY_PICTURE : ENTRY_ARTICLE, item);
    }
}

}  // namespace

uint8_t fixture_pointer_pixel(int image, int row, int column) {
    const int i = row * 16 + column;
    return i % 5 == 0 ? 0 : FIXTURE_POINTER_COLOURS[image][(row + column) % 2];
}

// The squares are 40 pixels. (85, 10) gives 2 + 0, so FIXTURE_BACKGROUND_FIRST + 2.
uint8_t fixture_background_pixel(int x, int y) {
    return static_cast<uint8_t>(FIXTURE_BACKGROUND_FIRST + (x / 40 + y / 40) % 16);
}

std::string menu_line(std::string_view text) {
    // Text is truncated to MENU_LINE_CELLS, then padded with spaces. "" becomes a line of spaces
    // only.
    std::string line(text.substr(0, MENU_LINE_CELLS));
    line.resize(MENU_LINE_CELLS, ' ');
    return line;
}

FixtureIssue FixtureIssue::standard(int pages, int extra_lines) {
    FixtureIssue fixture;
    fixture.add_item(long_article());
    fixture.add_item(short_article());
    fixture.add_item(pcx_picture(320, 200));
    fixture.add_item(pcx_picture(640, 480));
    std::vector<uint8_t> dot(8 * 6, FIXTURE_DOT_COLOUR);
    dot[0] = dot[7] = dot[40] = dot[47] = 0;
    fixture.add_cel("DOT", 8, 6, dot);
    fixture.add_cel("BOX", 40, 30, std::vector<uint8_t>(40 * 30, FIXTURE_BOX_COLOUR));
    const size_t whole = size_t(pages) * LINES_PER_PAGE;
    // Sizing first means every set_line below stays in range.
    fixture.resize(whole + size_t(extra_lines));
    for (size_t line = 0; line < whole; ++line) standard_line(fixture, line, int(line % ROWS), line / ROWS);
    fixture.set_line(0,
                     "\xFD"
                     "BOX.CEL");
    for (size_t line = whole; line < whole + size_t(extra_lines); ++line)
        fixture.set_line(line, numbered(FIXTURE_TRAILING_TEXT, line), ENTRY_ARTICLE, ITEM_ARTICLE);
    return fixture;
}

FixtureIssue FixtureIssue::packed(const IssueSources& sources) {
    PackedIssue packed = pack_issue(sources, PackOptions{1});
    FixtureIssue fixture;
    // build() returns this pair as it is, and ignores lines, items and cels.
    fixture.packed_ = std::make_pair(std::move(packed.issue), std::move(packed.archive));
    return fixture;
}

FixtureIssue& FixtureIssue::resize(size_t count) {
    // New lines are blank, ENTRY_NONE and -1. Shrinking drops lines from the end.
    lines.resize(count, menu_line(""));
    types.resize(count, ENTRY_NONE);
    item_of_line.resize(count, -1);
    return *this;
}

FixtureIssue& FixtureIssue::set_line(size_t n, std::string_view text, EntryType type, int item) {
    // Writing past the end grows the contents to n + 1 lines.
    if (lines.size() <= n) resize(n + 1);
    lines[n] = menu_line(text);
    types[n] = type;
    // An ENTRY_NONE line never keeps an item, so build() gives it offset 0.
    item_of_line[n] = type == ENTRY_NONE ? -1 : item;
    return *this;
}

int FixtureIssue::add_item(std::vector<uint8_t> bytes) {
    items.push_back(std::move(bytes));
    // The index returned is what set_line's item argument expects.
    return static_cast<int>(items.size() - 1);
}

FixtureIssue& FixtureIssue::add_cel(std::string_view name, int width, int height,
                                    std::vector<uint8_t> pixels) {
    cels.emplace_back(std::string(name), cel_record(width, height, pixels));
    return *this;
}

// Each item is imploded once; the entries that open it share its stream.
std::pair<Issue, std::vector<uint8_t>> FixtureIssue::build() const {
    if (packed_) return *packed_;
    ArchiveBuilder builder;
    std::vector<uint32_t> item_offsets;
    // item_offsets[k] belongs to items[k]. The at() call below throws if a line names an item that
    // was never added.
    for (const auto& item : items) item_offsets.push_back(builder.add_raw(implode(item)));
    Issue& issue = builder.issue;
    for (size_t n = 0; n < lines.size(); ++n) {
        issue.menu_text.insert(issue.menu_text.end(), lines[n].begin(), lines[n].end());
        // Each line ends with CRLF, and one 0 byte after the last line closes the menu text.
        issue.menu_text.push_back('\r');
        issue.menu_text.push_back('\n');
        issue.entry_types.push_back(types[n]);
        issue.entry_offsets.push_back(item_of_line[n] >= 0 ? item_offsets.at(size_t(item_of_line[n])) : 0);
    }
    issue.menu_text.push_back(0);
    // The CEL directory is started after all items are added, and before the pictures go in.
    builder.begin_cel_archive();
    for (const auto& [name, record] : cels) builder.add_cel(name, record);
    issue.name = "Fixture";
    issue.menu_palette = menu_palette();
    issue.font = reader_font();
    issue.button_bar = button_bar();
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 256; ++i) issue.pointer_images[k][i] = fixture_pointer_pixel(k, i / 16, i % 16);
    issue.music_rows = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    // finish() runs before builder.issue and builder.archive are returned.
    builder.finish();
    return {builder.issue, builder.archive};
}

namespace {

MachineOptions machine_options(const TempDir& dir, std::ostream& out, bool mouse) {
    MachineOptions options;
    options.current_directory = dir.path();
    options.console_out = &out;
    options.mouse_installed = mouse;
    return options;
}

std::pair<Issue, std::vector<uint8_t>> written(const FixtureIssue& fixture, const TempDir& dir) {
    auto built = fixture.build();
    // The archive begins at byte 1000 of the carrier, after patterned bytes.
    std::vector<uint8_t> file = patterned_bytes(1000, 7);
    file.insert(file.end(), built.second.begin(), built.second.end());
    write_file(dir / CARRIER, file);
    return built;
}

}  // namespace

ReaderFixture::ReaderFixture(const FixtureIssue& fixture, FixtureOptions options)
    : machine(frontend, machine_options(dir, host_out, options.mouse_installed)),
      issue(),
      reader(machine, issue,
             ReaderOptions{CARRIER, [this](std::string_view m) { complaints.emplace_back(m); },
                           options.screen_store_fails}) {
    // The constructor fills issue and archive only after reader has been constructed.
    std::tie(issue, archive) = written(fixture, dir);
    frontend.set_poll_hook([this](Machine& m) {
        // release_in_ starts at -1, so nothing happens until release_after_polls. After
        // release_after_polls(3), the third poll releases the buttons. The test's hook runs on
        // every poll after the countdown.
        if (release_in_ > 0 && --release_in_ == 0) m.mouse.host_buttons(0);
        if (hook_) hook_(m);
    });
}

void ReaderFixture::show_menu() {
    DisplayDriver& display = reader.display;
    display.select_card(0);
    display.set_video_mode();
    // The chequer is built off screen first, then drawn inside the store callback.
    background_.assign(SCREEN_BYTES, 0);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            background_[linear_address(x, y)] = fixture_background_pixel(x, y);
    reader.store.store_menu_screen([&] {
        std::copy(background_.begin(), background_.end(), machine.vga.memory());
        // Each of BUTTON_PREV..BUTTON_COLOR is drawn from its normal-look record. The screen is
        // then copied back, so background() includes the buttons.
        for (int b = BUTTON_PREV; b <= BUTTON_COLOR; ++b) {
            const auto button = static_cast<Button>(b);
            std::span<const uint8_t> rest(issue.button_bar);
            for (size_t r = 0; r < button_record_index(button, ButtonLook::normal); ++r)
                rest = rest.subspan(cel_record_size(rest));
            draw_button_image(display, rest, button_left_x(button), BUTTON_TOP);
        }
        std::copy(machine.vga.memory(), machine.vga.memory() + SCREEN_BYTES, background_.begin());
    });
    // Restoring applies the menu palette. The mouse and page table are set up after the screen is
    // in place.
    reader.store.restore_menu_screen(issue.menu_palette);
    init_mouse(reader);
    build_page_table(reader);
    reader.view = View::menu;
}

void ReaderFixture::move(int x, int y) {
    // Screen pixels are doubled for the host mouse: move(300, 200) sends (600, 400).
    machine.mouse.host_move(2 * x, 2 * y);
}

void ReaderFixture::press(uint16_t buttons) {
    machine.mouse.host_buttons(buttons);
}

void ReaderFixture::release_after_polls(int polls) {
    release_in_ = polls;
}

void ReaderFixture::on_poll(std::function<void(Machine&)> hook) {
    hook_ = std::move(hook);
}

uint8_t ReaderFixture::pixel(int x, int y) const {
    return machine.vga.memory()[linear_address(x, y)];
}

std::vector<uint8_t> ReaderFixture::screen() const {
    return {machine.vga.memory(), machine.vga.memory() + SCREEN_BYTES};
}

uint8_t ReaderFixture::background(int x, int y) const {
    return background_.at(linear_address(x, y));
}

std::vector<uint32_t> ReaderFixture::differences(const std::vector<uint8_t>& a,
                                                 const std::vector<uint8_t>& b) {
    std::vector<uint32_t> out;
    // Only the common length is compared, so extra bytes in the longer screen are not reported.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) out.push_back(static_cast<uint32_t>(i));
    return out;
}

}  // namespace zo63::testing
