#include "reader/menu_pages.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "content/cel_loader.h"
#include "drawing/glyph.h"
#include "drawing/selection_bar.h"
#include "reader/button_bar.h"
#include "reader/pointer.h"
#include "platform/printable.h"
#include "reader/reader.h"

namespace zo63 {

namespace {

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;
constexpr uint8_t NUL = 0x00;
constexpr uint8_t END_OF_TEXT = 0x1A;
constexpr int LINES_PER_PAGE = 2 * MENU_ROWS;
constexpr int HEADER_Y = 62;
constexpr int HEADER_X = 260;
constexpr int PAGE_NUMBER_X = 480;
constexpr int TITLE_X = 125;
constexpr int BLOCK_CELL = 8;
constexpr int BLOCK_LINE_PITCH = 15;
constexpr int BLOCK_LINES = 20;
constexpr int SHADOW_OFFSET = 2;
constexpr std::string_view MENU_HEADER = "Vexmorandil #63       page";
constexpr std::array<uint8_t, 4> SCHEME_COLOURS = {0x04, 0x68, 0x8A, 0x4B};
constexpr size_t CEL_NAME_CHARS = 8;
constexpr std::string_view CEL_SUFFIX = ".CEL";

void glyph(Reader& reader, uint8_t ch, uint8_t colour, int x, int y) {
    draw_glyph(reader.display, reader.issue.font, ch, colour, x, y);
}

// Text drawn in 8-pixel cells from (x, y), no shadow.
void draw_plain(Reader& reader, std::string_view text, int x, int y) {
    for (char ch : text) {
        glyph(reader, static_cast<uint8_t>(ch), reader.menu.text_colour, x, y);
        x += BLOCK_CELL;
    }
}

// n as two decimal digits with a leading zero.
std::string two_digits(int n) {
    n %= 100;
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// "nn/mm" at the page-number places of the header line.
void draw_page_numbers(Reader& reader, int page, int last_page) {
    draw_plain(reader, two_digits(page + 1) + "/" + two_digits(last_page + 1), PAGE_NUMBER_X, HEADER_Y);
}

uint8_t entry_type(const Reader& reader, size_t entry) {
    const auto& types = reader.issue.entry_types;
    return entry < types.size() ? types[entry] : uint8_t{ENTRY_NONE};
}

// Menu lines that lie on whole pages: the only ones a page shows.
size_t lines_on_pages(const Reader& reader) { return size_t{reader.menu.last_page + 1u} * LINES_PER_PAGE; }

// A CEL name that could not be drawn, said once per name and reader.
void report_cel_once(Reader& reader, const std::string& name, std::string_view what) {
    if (!reader.menu.reported_cels.insert(name).second) return;
    reader.report("picture " + printable(name) + ": " + std::string(what));
}

// The characters of a picture name as they stand in the text, up to the dot.
std::string name_in_text(std::span<const uint8_t> text, size_t from, size_t to) {
    return std::string(text.begin() + from, text.begin() + to);
}

// Bar position of an entry: the column's bar x and the row's y.
void bar_position(uint16_t entry, int& x, int& y) {
    const int k = entry % LINES_PER_PAGE;
    x = k / MENU_ROWS ? RIGHT_BAR_X : LEFT_BAR_X;
    y = MENU_TOP + MENU_ROW_PITCH * (k % MENU_ROWS);
}

}  // namespace

uint8_t scheme_text_colour(uint8_t colour_scheme) {
    return SCHEME_COLOURS[(colour_scheme + 3u) % SCHEME_COLOURS.size()];
}

void advance_colour_scheme(Reader& reader) {
    MenuState& menu = reader.menu;
    menu.colour_scheme = static_cast<uint8_t>(menu.colour_scheme % 4 + 1);
    menu.text_colour = scheme_text_colour(menu.colour_scheme);
}

// Counts CR-terminated lines; every 20th starts a new column. The LF after a
// CR is skipped unseen. Only pairs of whole columns make pages.
void build_page_table(Reader& reader) {
    MenuState& menu = reader.menu;
    const auto& text = reader.issue.menu_text;
    menu.column_starts.assign(1, 0);
    int lines = 0;
    for (size_t at = 0; at < text.size() && text[at] != NUL; ++at) {
        if (text[at] != CR) continue;
        ++at;  // the LF
        if (++lines < MENU_ROWS) continue;
        lines = 0;
        menu.column_starts.push_back(static_cast<uint32_t>(std::min(at + 1, text.size())));
    }
    const size_t columns = menu.column_starts.size() - 1;
    const size_t pages = std::clamp<size_t>(columns / 2, 1, MAX_MENU_PAGES);
    menu.last_page = static_cast<uint8_t>(pages - 1);
}

void draw_page_header(Reader& reader) {
    draw_plain(reader, MENU_HEADER, HEADER_X, HEADER_Y);
    draw_page_numbers(reader, reader.menu.current_page, reader.menu.last_page);
}

void draw_article_page_numbers(Reader& reader) {
    draw_page_numbers(reader, reader.article.article_page, reader.article_buffer.article_last_page);
}

// Both columns of current_page: each character with its shadow, headings
// from an ABh marker to the line's end, pictures where an FDh marker stands.
void draw_menu_page(Reader& reader) {
    draw_page_header(reader);
    const MenuState& menu = reader.menu;
    const size_t column = size_t{menu.current_page} * 2;
    if (menu.current_page > menu.last_page || column >= menu.column_starts.size()) return;
    const std::span<const uint8_t> text(reader.issue.menu_text);
    size_t at = menu.column_starts[column];
    int x = LEFT_TEXT_X, y = MENU_TOP, rows = 0, left = LEFT_TEXT_X;
    uint8_t colour = menu.text_colour;
    while (at < text.size() && text[at] != NUL) {
        const uint8_t ch = text[at++];
        if (ch == MARK_HEADING) {
            colour = HEADING_COLOUR;
        } else if (ch == MARK_PICTURE) {
            at = draw_named_cel(reader, text, at, x, y);
        } else if (ch == CR) {
            ++at;  // the LF
            colour = menu.text_colour;
            y += MENU_ROW_PITCH;
            if (++rows == MENU_ROWS) {
                if (left == RIGHT_TEXT_X) return;
                rows = 0, y = MENU_TOP, left = RIGHT_TEXT_X;
            }
            x = left;
        } else {
            glyph(reader, ch, SHADOW_COLOUR, x + SHADOW_OFFSET, y + SHADOW_OFFSET);
            glyph(reader, ch, colour, x, y);
            x += MENU_CELL;
        }
    }
}

// The key is the name up to the dot over eight spaces, then ".CEL"; the three
// characters after the dot are skipped unread. A name without a dot on its
// line, or of more than eight characters, matches nothing.
CelLookup find_cel_entry(const Reader& reader, std::span<const uint8_t> text, size_t name_at) {
    size_t dot = std::min(name_at, text.size());
    while (dot < text.size() && text[dot] != '.' && text[dot] != CR && text[dot] != NUL &&
           text[dot] != END_OF_TEXT)
        ++dot;
    CelLookup found;
    if (dot >= text.size() || text[dot] != '.') {
        found.next = dot;
        return found;
    }
    found.next = std::min(dot + 1 + 3, text.size());
    const size_t length = dot - name_at;
    if (length == 0 || length > CEL_NAME_CHARS) return found;
    std::array<uint8_t, 12> key{};
    std::fill(key.begin(), key.begin() + CEL_NAME_CHARS, ' ');
    std::copy(text.begin() + name_at, text.begin() + dot, key.begin());
    std::copy(CEL_SUFFIX.begin(), CEL_SUFFIX.end(), key.begin() + CEL_NAME_CHARS);
    for (const CelDirEntry& entry : reader.issue.cel_directory) {
        if (entry.name == key) {
            found.entry = &entry;
            break;
        }
    }
    return found;
}

size_t draw_named_cel(Reader& reader, std::span<const uint8_t> text, size_t name_at, int x, int y) {
    const CelLookup found = find_cel_entry(reader, text, name_at);
    const size_t name_end = std::min(found.next, text.size());
    if (!found.entry) {
        report_cel_once(reader, name_in_text(text, std::min(name_at, name_end), name_end),
                        "not in the picture directory");
        return found.next;
    }
    reader.cel.begin_cel_stream(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    const UnpackResult result = load_cel(reader.archive, *found.entry, [&reader](const uint8_t* chunk, size_t n) {
        reader.cel.draw_cel_chunk(chunk, n);
    });
    if (!result.ok()) report_cel_once(reader, name_in_text(text, name_at, name_end), "damaged or unreadable");
    return found.next;
}

// Marked-up text: colour codes, pictures, line breaks every 15 pixels; ends
// at 1Ah, at 00h or after the 20th line break.
void draw_text_block(Reader& reader, std::span<const uint8_t> text, size_t from, int x, int y) {
    uint8_t colour = reader.menu.text_colour;
    const int margin = x;
    int lines = 0;
    for (size_t at = from; at < text.size();) {
        const uint8_t ch = text[at++];
        switch (ch) {
            case END_OF_TEXT:
            case NUL: return;
            case LF: break;
            case MARK_PICTURE: at = draw_named_cel(reader, text, at, x, y); break;
            case MARK_HEADING: colour = HEADING_COLOUR; break;
            case MARK_NORMAL: colour = reader.menu.text_colour; break;
            case MARK_EMPHASIS: colour = EMPHASIS_COLOUR; break;
            case CR:
                if (++lines == BLOCK_LINES) return;
                y += BLOCK_LINE_PITCH;
                x = margin;
                break;
            default:
                glyph(reader, ch, colour, x, y);
                x += BLOCK_CELL;
        }
    }
}

// Line `entry` is found by counting line feeds; its 31 bytes are drawn as
// they are, markers included.
void draw_entry_title(Reader& reader, uint16_t entry) {
    const auto& text = reader.issue.menu_text;
    size_t at = 0;
    for (uint16_t line = 0; line < entry && at < text.size(); ++at)
        if (text[at] == LF) ++line;
    if (at >= text.size()) return;
    const size_t end = std::min(at + MENU_LINE_CELLS, text.size());
    int x = TITLE_X;
    for (; at < end; ++at, x += MENU_CELL) glyph(reader, text[at], reader.menu.text_colour, x, HEADER_Y);
}

// Searches forward from the page's first line, but only over lines that
// have a type and lie on a whole page; a page without entries gives its
// first line.
uint16_t first_entry_of_page(const Reader& reader, uint8_t page) {
    const size_t first = size_t{page} * LINES_PER_PAGE;
    const size_t limit = std::min(reader.issue.entry_types.size(), lines_on_pages(reader));
    for (size_t entry = first; entry < limit; ++entry)
        if (entry_type(reader, entry) != ENTRY_NONE) return static_cast<uint16_t>(entry);
    return static_cast<uint16_t>(first);
}

// Switches to the entry's page first when it is not on screen; an entry
// beyond the last page is taken back to the last page's first entry.
void show_highlight(Reader& reader) {
    MenuState& menu = reader.menu;
    if (menu.current_entry / LINES_PER_PAGE > menu.last_page)
        menu.current_entry = first_entry_of_page(reader, menu.last_page);
    const uint8_t page = static_cast<uint8_t>(menu.current_entry / LINES_PER_PAGE);
    if (page != menu.current_page) {
        menu.current_page = page;
        reader.store.restore_menu_area();
        draw_menu_page(reader);
        save_under_pointer(reader);
        update_page_buttons(reader);
        if (entry_type(reader, menu.current_entry) == ENTRY_NONE)
            menu.current_entry = first_entry_of_page(reader, page);
    }
    int x = 0, y = 0;
    bar_position(menu.current_entry, x, y);
    menu.highlight_column = static_cast<uint16_t>(x);
    menu.highlight_y = y;
    menu.highlight_shown = true;
    highlight_bar(reader.display, x, y, HIGHLIGHT_WIDTH, menu.highlight_save, menu.text_colour);
}

// Puts back the block under the bar where show_highlight drew it (the bar of
// current_entry, as callers hide before they change the entry).
void hide_highlight(Reader& reader) {
    const MenuState& menu = reader.menu;
    if (!menu.highlight_shown) return;
    restore_bar(reader.display, menu.highlight_column, menu.highlight_y, HIGHLIGHT_WIDTH, menu.highlight_save);
}

}  // namespace zo63
