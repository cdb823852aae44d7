/*
 * Reads and writes two text sources: issue settings as 'key = value' lines, and pointer images as
 * legend lines plus 16x16 grids of characters. Blank lines and lines starting with '#' are
 * skipped. Each bad line goes to fail_at with the file and its 1-based line number.
 * format_issue_settings and format_pointers write text in the form the two parsers read.
 */
#include "packer/settings.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "packer/pack_error.h"
#include "packer/text_sources.h"

namespace zo63 {

namespace {

// Only spaces and tabs are trimmed, and a line of nothing else becomes empty.
std::string_view trim(std::string_view s) {
    const size_t start = s.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    const size_t end = s.find_last_not_of(" \t");
    return s.substr(start, end - start + 1);
}

// Whitespace- or comma-separated decimal numbers, each 0..max.
std::vector<int> numbers(std::string_view text, int max, const SourceRef& where) {
    std::vector<int> out;
    std::string spaced(text);
    // Commas and colons count as separators, so "12: 1, 2 3" gives four numbers.
    for (char& c : spaced)
        if (c == ',' || c == ':') c = ' ';
    std::istringstream in(spaced);
    std::string word;
    while (in >> word) {
        size_t used = 0;
        int value = -1;
        try {
            // stoi throws on a word that does not start as a number or does not fit an int; value
            // then stays -1 and is refused below.
            value = std::stoi(word, &used);
        } catch (const std::exception&) {
        }
        // used must cover the whole word, so "12x" is refused.
        if (used != word.size() || value < 0 || value > max)
            fail_at(where, "'" + word + "' is not a number from 0 to " + std::to_string(max));
        out.push_back(value);
    }
    return out;
}

void set_title_palette(IssueSettings& settings, std::string_view value, const SourceRef& where) {
    const auto values = numbers(value, 63, where);
    // Exactly 18 values are needed, and a later title_palette line replaces an earlier one.
    if (values.size() != 18) fail_at(where, "title_palette needs six red green blue triples of 0..63");
    for (size_t i = 0; i < 18; ++i) settings.title_palette[i] = static_cast<uint8_t>(values[i]);
}

void add_override(IssueSettings& settings, std::string_view value, const SourceRef& where) {
    const auto values = numbers(value, 255, where);
    // The index may be 0..255, but each colour value must be 0..63.
    if (values.size() != 4 || values[1] > 63 || values[2] > 63 || values[3] > 63)
        fail_at(where, "menu_palette_set needs an index 0..255 and red green blue of 0..63");
    // Each line adds one override, and repeats are kept in file order.
    settings.menu_palette_set.push_back({values[0],
                                         {static_cast<uint8_t>(values[1]), static_cast<uint8_t>(values[2]),
                                          static_cast<uint8_t>(values[3])}});
}

}  // namespace

IssueSettings parse_issue_settings(std::string_view text, const std::string& file) {
    IssueSettings settings;
    const auto lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const SourceRef where{file, i + 1};
        const std::string_view line = trim(lines[i]);
        if (line.empty() || line.starts_with('#')) continue;
        // The first '=' splits the line, so a name may itself contain '='.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) fail_at(where, "expected 'key = value'");
        const std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "name")
            settings.name = std::string(value);
        else if (key == "title_palette")
            set_title_palette(settings, value, where);
        else if (key == "menu_palette_set")
            add_override(settings, value, where);
        else
            fail_at(where, "unknown key '" + std::string(key) + "'");
    }
    return settings;
}

std::string format_issue_settings(const IssueSettings& settings) {
    std::ostringstream out;
    out << "name = " << settings.name << "\ntitle_palette =";
    // The triples are separated by commas, such as "0 0 0, 63 63 63", which numbers() reads as
    // spaces.
    for (size_t i = 0; i < 18; ++i) out << (i && i % 3 == 0 ? ", " : " ") << int{settings.title_palette[i]};
    out << "\n";
    for (const auto& o : settings.menu_palette_set)
        out << "menu_palette_set = " << o.index << ": " << int{o.rgb[0]} << " " << int{o.rgb[1]} << " "
            << int{o.rgb[2]} << "\n";
    return out.str();
}

namespace {

// The order gives each image its slot in the parsed and formatted arrays.
constexpr const char* POINTER_NAMES[4] = {"arrow", "prev", "next", "disk"};

int pointer_slot(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (name == POINTER_NAMES[i]) return i;
    return -1;
}

void read_legend(std::string_view line, std::map<char, uint8_t>& legend, const SourceRef& where) {
    std::istringstream in{std::string(line)};
    std::string keyword, symbol, value;
    unsigned colour = 0;
    char tail = 0;
    in >> keyword >> symbol >> value;
    // sscanf gives 1 only when nothing follows the hex digits, since any extra character fills
    // tail and gives 2. The stream must also be empty after the value.
    if (symbol.size() != 1 || value.empty() || std::sscanf(value.c_str(), "%x%c", &colour, &tail) != 1 ||
        colour > 255 || !(in >> std::ws).eof())
        fail_at(where, "expected 'legend C XX' (one character, a hex colour index)");
    // A symbol given again takes its new colour for the rows that follow.
    legend[symbol[0]] = static_cast<uint8_t>(colour);
}

}  // namespace

std::array<std::array<uint8_t, 256>, 4> parse_pointers(std::string_view text, const std::string& file) {
    std::array<std::array<uint8_t, 256>, 4> images{};
    // -1 means the image has not been started; after that, the count of rows read so far.
    std::array<int, 4> rows_read{-1, -1, -1, -1};
    std::map<char, uint8_t> legend;
    int current = -1;
    const auto lines = split_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const SourceRef where{file, i + 1};
        const std::string_view line = trim(lines[i]);
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with("legend ")) {
            read_legend(line, legend, where);
        } else if (line.starts_with("image ")) {
            current = pointer_slot(trim(line.substr(6)));
            if (current < 0) fail_at(where, "unknown pointer image (arrow, prev, next, disk)");
            if (rows_read[current] >= 0) fail_at(where, "pointer image given twice");
            rows_read[current] = 0;
        } else {
            // A row before any image line, or a 17th row, is refused.
            if (current < 0 || rows_read[current] >= 16)
                fail_at(where, "pixel row outside a pointer image's 16 rows");
            if (line.size() != 16) fail_at(where, "a pointer row has 16 characters");
            for (size_t x = 0; x < 16; ++x) {
                const auto it = legend.find(line[x]);
                if (it == legend.end())
                    fail_at(where, std::string("character '") + line[x] + "' is not in the legend");
                // Pixels are stored row by row, 16 a row.
                images[current][rows_read[current] * 16 + x] = it->second;
            }
            ++rows_read[current];
        }
    }
    // An image that was never given is still at -1, so it fails here too.
    for (int i = 0; i < 4; ++i)
        if (rows_read[i] != 16)
            throw PackError(file + ": pointer image " + POINTER_NAMES[i] + " needs 16 rows");
    return images;
}

std::string format_pointers(const std::array<std::array<uint8_t, 256>, 4>& images) {
    // Colours 0, C5h and FEh keep fixed symbols. Other colours take the spare characters in the
    // order they first appear.
    std::map<uint8_t, char> symbol{{0, '.'}, {0xC5, 'o'}, {0xFE, 'x'}};
    const std::string spare =
        "abcdefghijklmnpqrstuvwyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$%&*+-/:;<>?@^_~|";
    size_t next = 0;
    for (const auto& image : images)
        for (uint8_t c : image)
            if (!symbol.count(c)) {
                if (next == spare.size())
                    throw PackError("pointer images use more colours than pointers.txt can name");
                symbol[c] = spare[next++];
            }
    std::ostringstream out;
    out << "# The four 16x16 pointer images (extracted by vxtool).\n";
    char hex[8];
    // The map is ordered by colour, so legend lines come out in rising order as two uppercase hex
    // digits.
    for (const auto& [colour, ch] : symbol)
        std::snprintf(hex, sizeof hex, "%02X", colour), out << "legend " << ch << " " << hex << "\n";
    for (int i = 0; i < 4; ++i) {
        out << "\nimage " << POINTER_NAMES[i] << "\n";
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) out << symbol[images[i][y * 16 + x]];
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace zo63
