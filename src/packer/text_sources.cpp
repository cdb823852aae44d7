/*
 * Turns the issue's text sources into the byte layouts the reader takes: menu lines padded to
 * fixed cells, articles ending in 1Ah, and the music box with its choice rows. Each parser splits
 * the text with split_lines, cuts off a trailing "|| ..." directive with split_directive and
 * encodes the rest with encode_line. Positions of CEL pictures are worked out from line and cell
 * numbers and collected as CelUse for later checks. Menus and articles wrap each line in attempt
 * with the caller's ErrorList.
 */
#include "packer/text_sources.h"

#include "packer/pack_error.h"

namespace zo63 {

namespace {

struct Directive {
    std::string_view text;  // the line before "||", trailing spaces removed
    std::vector<std::string_view> words;
};

// Without "||" the whole line is text, untrimmed, and words stays empty, meaning no directive;
// "Intro  || article intro" gives text "Intro" and words {"article", "intro"}.
Directive split_directive(std::string_view line) {
    Directive out{line, {}};
    const size_t mark = line.find("||");
    if (mark == std::string_view::npos) return out;
    out.text = line.substr(0, mark);
    while (!out.text.empty() && out.text.back() == ' ') out.text.remove_suffix(1);
    std::string_view rest = line.substr(mark + 2);
    while (!rest.empty()) {
        const size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        const size_t end = rest.find_first_of(" \t", start);
        out.words.push_back(rest.substr(start, end - start));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    // A bare "||" yields one empty word, so callers see a directive and reject it instead of
    // taking the line as plain text.
    if (out.words.empty()) out.words.push_back({});
    return out;
}

void add_line_end(std::vector<uint8_t>& out) {
    out.push_back(0x0D);
    out.push_back(0x0A);
}

bool valid_item_name(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

MenuLine menu_line(std::string_view line, const SourceRef& where) {
    const Directive directive = split_directive(line);
    MenuLine out{encode_line(directive.text, TextKind::menu, where), where, ENTRY_NONE, {}};
    if (out.text.bytes.size() > MENU_LINE_CELLS)
        fail_at(where, "menu line takes " + std::to_string(out.text.bytes.size()) + " bytes, only " +
                           std::to_string(MENU_LINE_CELLS) +
                           " fit (a character or {H} is one, {CEL NAME} 5 plus the name)");
    if (directive.words.empty()) return out;
    const auto& words = directive.words;
    if (words.size() != 2 || (words[0] != "article" && words[0] != "picture") || !valid_item_name(words[1]))
        fail_at(where, "expected '|| article NAME' or '|| picture NAME' at the end of the line");
    out.type = words[0] == "article" ? ENTRY_ARTICLE : ENTRY_PICTURE;
    out.item = std::string(words[1]);
    return out;
}

}  // namespace

// A trailing LF adds no empty line: "a\r\nb\n" gives {"a", "b"}, while "a\n\nb" gives {"a", "",
// "b"}.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

std::vector<MenuLine> parse_menu(std::string_view text, const std::string& file, ErrorList* errors) {
    std::vector<MenuLine> lines;
    const auto source = split_lines(text);
    for (size_t i = 0; i < source.size(); ++i) {
        // Only a '#' in the first column marks a comment; skipped lines take no menu place, but
        // the line numbers still count them.
        if (source[i].starts_with('#')) continue;
        // A line that cannot be used still counts, so that later lines keep their places.
        lines.push_back({{}, {file, i + 1}, ENTRY_NONE, {}});
        attempt(errors, [&] { lines.back() = menu_line(source[i], {file, i + 1}); });
    }
    if (lines.size() < 40)
        throw PackError(file + ": " + std::to_string(lines.size()) + " menu lines, a page needs 40");
    // Index 2,560 is the first line of page 65; any count this large also passes 1,000, and this
    // check comes first.
    if (lines.size() > MENU_MAX_PAGES * 40)
        fail_at(lines[MENU_MAX_PAGES * 40].where,
                "menu page 65 begins here; the reader shows at most 64 pages (2,560 lines)");
    if (lines.size() > MENU_MAX_ENTRIES)
        fail_at(
            lines[MENU_MAX_ENTRIES].where,
            "menu line 1,001 is here; the reader numbers exports 000 to 999, so at most 1,000 menu lines");
    return lines;
}

std::vector<uint8_t> menu_text_bytes(const std::vector<MenuLine>& lines) {
    std::vector<uint8_t> out;
    out.reserve(lines.size() * MENU_LINE_BYTES + 1);
    for (const MenuLine& line : lines) {
        out.insert(out.end(), line.text.bytes.begin(), line.text.bytes.end());
        // Placeholder lines of failed entries have no bytes and come out as a line of spaces.
        out.insert(out.end(), MENU_LINE_CELLS - line.text.bytes.size(), ' ');
        add_line_end(out);
    }
    out.push_back(0);
    return out;
}

bool menu_cell_position(size_t line, size_t cell, size_t line_count, int& x, int& y) {
    if (line >= line_count / 40 * 40) return false;
    const size_t k = line % 40;
    x = static_cast<int>((k < 20 ? 20 : 330) + 9 * cell);
    y = static_cast<int>(100 + 16 * (k % 20));
    return true;
}

std::vector<uint8_t> encode_article(std::string_view text, const std::string& file, std::vector<CelUse>& cels,
                                    ErrorList* errors) {
    const auto lines = split_lines(text);
    if (lines.size() > ARTICLE_MAX_LINES)
        fail_at({file, ARTICLE_MAX_LINES + 1},
                "an article holds at most 99 pages (1,979 lines): from this line on its end would reach page "
                "100, "
                "and the page number has two digits");
    std::vector<uint8_t> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SourceRef where{file, i + 1};
        attempt(errors, [&] {
            EncodedLine line = encode_line(lines[i], TextKind::article, where);
            if (line.cells > ARTICLE_MAX_CELLS)
                fail_at(where, "line is " + std::to_string(line.cells) +
                                   " characters wide, the screen shows " + std::to_string(ARTICLE_MAX_CELLS));
            for (const auto& cel : line.cels)
                cels.push_back({cel.name, static_cast<int>(10 + 8 * cel.cell),
                                static_cast<int>(100 + 15 * (i % 20)), where});
            out.insert(out.end(), line.bytes.begin(), line.bytes.end());
        });
        // Outside attempt, so a line whose encoding fails still ends with CR LF and later lines
        // keep their page positions.
        add_line_end(out);
    }
    out.push_back(0x1A);
    // The limit includes the CR LFs and the 1Ah mark.
    if (out.size() > ARTICLE_MAX_BYTES)
        throw PackError(file + ": " + std::to_string(out.size()) + " bytes, the reader holds at most " +
                        std::to_string(ARTICLE_MAX_BYTES));
    return out;
}

namespace {

void check_choices(const MusicBox& box, const std::string& file) {
    size_t first = 0, count = 0;
    for (size_t i = 0; i < box.rows.size(); ++i)
        if (box.rows[i]) {
            if (count == 0) first = i;
            if (i != first + count) throw PackError(file + ": the choice lines must follow each other");
            ++count;
        }
    if (count != MUSIC_CHOICES) throw PackError(file + ": needs exactly 3 lines ending in '|| choice'");
    if (first == 0 || first + count >= MUSIC_BOX_LINES)
        throw PackError(file + ": the choice lines must lie between lines 2 and 19");
}

}  // namespace

MusicBox parse_music_box(std::string_view text, const std::string& file, std::vector<CelUse>& cels) {
    const auto lines = split_lines(text);
    // Fewer than 20 lines are fine; rows past the end stay 0.
    if (lines.size() > MUSIC_BOX_LINES)
        throw PackError(file + ": " + std::to_string(lines.size()) + " lines, the box shows 20");
    MusicBox box;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SourceRef where{file, i + 1};
        const Directive directive = split_directive(lines[i]);
        // Only the single word "choice" is accepted; a bare "||" gives one empty word and fails
        // here.
        if (!directive.words.empty() && (directive.words.size() != 1 || directive.words[0] != "choice"))
            fail_at(where, "expected '|| choice' at the end of the line");
        box.rows[i] = directive.words.empty() ? 0 : 1;
        EncodedLine line = encode_line(directive.text, TextKind::music_box, where);
        if (line.cells > MUSIC_BOX_MAX_CELLS)
            fail_at(where, "line is " + std::to_string(line.cells) + " characters wide, the screen shows " +
                               std::to_string(MUSIC_BOX_MAX_CELLS));
        for (const auto& cel : line.cels)
            cels.push_back(
                {cel.name, static_cast<int>(100 + 8 * cel.cell), static_cast<int>(100 + 15 * i), where});
        box.text.insert(box.text.end(), line.bytes.begin(), line.bytes.end());
        add_line_end(box.text);
    }
    box.text.push_back(0);
    check_choices(box, file);
    return box;
}

}  // namespace zo63
