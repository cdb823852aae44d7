#include "reader/text_block.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "content/cel_loader.h"
#include "drawing/glyph.h"
#include "reader/reader.h"

namespace zo63 {

namespace {

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;
constexpr uint8_t NUL = 0x00;
constexpr uint8_t END_OF_TEXT = 0x1A;
constexpr int PAGE_NUMBER_X = 480;
constexpr int TITLE_X = 125;
constexpr int BLOCK_LINE_PITCH = 15;
constexpr int BLOCK_LINES = 20;
constexpr size_t CEL_NAME_CHARS = 8;
constexpr std::string_view CEL_SUFFIX = ".CEL";

void glyph(Reader& reader, uint8_t ch, uint8_t colour, int x, int y) {
    draw_glyph(reader.display, reader.issue.font, ch, colour, x, y);
}

// n as two decimal digits with a leading zero.
std::string two_digits(int n) {
    n %= 100;
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// A CEL name that could not be drawn, said once per name and reader.
void report_cel_once(Reader& reader, const std::string& name, std::string_view what) {
    if (!reader.menu.reported_cels.insert(name).second) return;
    reader.report("picture " + name + ": " + std::string(what));
}

// The characters of a picture name as they stand in the text, up to the dot.
std::string name_in_text(std::span<const uint8_t> text, size_t from, size_t to) {
    return std::string(text.begin() + from, text.begin() + to);
}

}  // namespace

// Text drawn in 8-pixel cells from (x, y), no shadow.
void draw_plain(Reader& reader, std::string_view text, int x, int y) {
    for (char ch : text) {
        glyph(reader, static_cast<uint8_t>(ch), reader.menu.text_colour, x, y);
        x += BLOCK_CELL;
    }
}

// "nn/mm" at the page-number places of the header line.
void draw_page_numbers(Reader& reader, int page, int last_page) {
    draw_plain(reader, two_digits(page + 1) + "/" + two_digits(last_page + 1), PAGE_NUMBER_X, HEADER_Y);
}

void draw_article_page_numbers(Reader& reader) {
    draw_page_numbers(reader, reader.article.article_page, reader.article_buffer.article_last_page);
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
    const UnpackResult result =
        load_cel(reader.archive, *found.entry,
                 [&reader](const uint8_t* chunk, size_t n) { reader.cel.draw_cel_chunk(chunk, n); });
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
            case NUL:
                return;
            case LF:
                break;
            case MARK_PICTURE:
                at = draw_named_cel(reader, text, at, x, y);
                break;
            case MARK_HEADING:
                colour = HEADING_COLOUR;
                break;
            case MARK_NORMAL:
                colour = reader.menu.text_colour;
                break;
            case MARK_EMPHASIS:
                colour = EMPHASIS_COLOUR;
                break;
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

}  // namespace zo63
