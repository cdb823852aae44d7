/*
 * Converts between the readable mark-up of menu lines, articles and the music box and the reader's
 * byte form. encode_line runs a one-use LineEncoder that walks the UTF-8 text. It turns plain
 * characters into font bytes and brace mark-up into control bytes and CEL references, and it fails
 * with the source position on anything it cannot express. decode_line goes the other way, escaping
 * bytes that would read back differently. cel_base_name holds the one rule for picture names and
 * serves both directions.
 */
#include "packer/markup.h"

#include <cstdio>

#include "packer/codepage.h"

namespace zo63 {

namespace {

// Returns -1 for a non-hex character so callers can test both digits before combining them.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Used once per line: run moves line_ out, so a second run would start from a moved-from line.
class LineEncoder {
public:
    LineEncoder(TextKind kind, const SourceRef& where) : kind_(kind), where_(where) {}

    EncodedLine run(std::string_view text) {
        size_t pos = 0;
        while (pos < text.size()) {
            if (text[pos] == '{') {
                pos = mark_up(text, pos);
            } else if (text[pos] == '}') {
                // A lone '}' is refused rather than taken literally, so every literal brace is
                // written doubled, as decode_line writes them.
                if (pos + 1 >= text.size() || text[pos + 1] != '}')
                    fail("a single '}' (write '}}' for a brace)");
                glyph('}');
                pos += 2;
            } else {
                pos = character(text, pos);
            }
        }
        return std::move(line_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const { fail_at(where_, what); }

    // Only bytes that take a screen cell go through here; control codes are pushed directly, so
    // they add nothing to cells, which places the CEL pictures.
    void glyph(uint8_t b) {
        line_.bytes.push_back(b);
        ++line_.cells;
    }

    size_t character(std::string_view text, size_t pos) {
        char32_t ch = 0;
        if (text[pos] == '\t')
            fail("a tab at byte " + std::to_string(pos + 1) +
                 ": the reader has no tab stops, indent with blanks");
        if (!next_utf8(text, pos, ch)) fail("malformed UTF-8");
        const auto b = byte_of_char(ch);
        if (!b) fail("character " + describe_char(ch) + " cannot be shown by the reader's font");
        glyph(*b);
        return pos;
    }

    size_t mark_up(std::string_view text, size_t pos) {
        if (pos + 1 < text.size() && text[pos + 1] == '{') {
            glyph('{');
            return pos + 2;
        }
        // The token runs to the first '}', so mark-up cannot hold one: "{CEL logo}" gives the
        // token "CEL logo".
        const size_t close = text.find('}', pos);
        if (close == std::string_view::npos) fail("mark-up '{' without its '}' (write '{{' for a brace)");
        const std::string_view token = text.substr(pos + 1, close - pos - 1);
        if (token == "H")
            line_.bytes.push_back(CODE_HEADING);
        else if (token == "N" || token == "E")
            colour_code(token);
        else if (token.starts_with("CEL "))
            picture(token.substr(4));
        else if (token.size() == 3 && token[0] == '#' && hex_value(token[1]) >= 0 && hex_value(token[2]) >= 0)
            glyph(static_cast<uint8_t>(hex_value(token[1]) * 16 + hex_value(token[2])));
        else
            fail("unknown mark-up {" + std::string(token) + "}");
        return close + 1;
    }

    void colour_code(std::string_view token) {
        // Menu lines carry only the heading and picture codes.
        if (kind_ == TextKind::menu)
            fail("{" + std::string(token) + "} means nothing in a menu line (only {H} and {CEL ...})");
        line_.bytes.push_back(token == "N" ? CODE_NORMAL : CODE_EMPHASIS);
    }

    void picture(std::string_view name) {
        const std::string base = cel_base_name(name);
        if (base.empty())
            fail("CEL name '" + std::string(name) + "' is not 1 to 8 letters, digits, '_' or '-'");
        // The placement takes the cell count before the picture bytes, which go in without glyph:
        // a picture after "ab" sits at cell 2 and adds no cells itself.
        line_.cels.push_back({base, line_.cells});
        line_.bytes.push_back(CODE_PICTURE);
        for (char c : base + ".CEL") line_.bytes.push_back(static_cast<uint8_t>(c));
    }

    TextKind kind_;
    const SourceRef& where_;
    EncodedLine line_;
};

bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Length of "NAME.CEL" after a picture code at `pos`, 0 when the bytes there
// are not a name the packer would write.
size_t cel_reference_length(std::span<const uint8_t> bytes, size_t pos) {
    size_t end = pos;
    while (end < bytes.size() && end - pos < 9 && bytes[end] != '.') ++end;
    if (end == pos || end >= bytes.size() || bytes[end] != '.') return 0;
    const std::string base(bytes.begin() + pos, bytes.begin() + end);
    if (cel_base_name(base) != base) return 0;
    if (bytes.size() - end < 4 || bytes[end + 1] != 'C' || bytes[end + 2] != 'E' || bytes[end + 3] != 'L')
        return 0;
    // For FD 'A' 'B' '.' 'C' 'E' 'L' with pos 1: end is 3, so the length is 3+4-1 = 6.
    return end + 4 - pos;
}

void append_raw(std::string& out, uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "{#%02X}", b);
    out += buf;
}

}  // namespace

EncodedLine encode_line(std::string_view utf8, TextKind kind, const SourceRef& where) {
    return LineEncoder(kind, where).run(utf8);
}

std::string decode_line(std::span<const uint8_t> bytes, TextKind kind) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = bytes[i];
        // In menu text the colour codes are not mark-up, so they fall through to the font or
        // raw-byte cases.
        const bool colour = b == CODE_NORMAL || b == CODE_EMPHASIS;
        if (b == CODE_HEADING) {
            out += "{H}";
        } else if (colour && kind != TextKind::menu) {
            out += b == CODE_NORMAL ? "{N}" : "{E}";
        } else if (b == CODE_PICTURE && cel_reference_length(bytes, i + 1)) {
            const size_t length = cel_reference_length(bytes, i + 1);
            // The name is the bytes before ".CEL"; adding length leaves i on the final 'L', and
            // the loop's increment steps past it.
            out += "{CEL " + std::string(bytes.begin() + i + 1, bytes.begin() + i + length - 3) + "}";
            i += length;
        } else if (b == '{' || b == '}') {
            out += std::string(2, static_cast<char>(b));
        } else if ((b == '|' && i > 0 && bytes[i - 1] == '|') ||
                   (b == '#' && i == 0 && kind == TextKind::menu)) {
            append_raw(out, b);  // would read as a directive or a comment
        } else if (const auto ch = char_of_byte(b)) {
            append_utf8(out, *ch);
        } else {
            // Bytes the font cannot show become {#HH}, which encode_line turns back into the same
            // byte.
            append_raw(out, b);
        }
    }
    return out;
}

std::string cel_base_name(std::string_view name) {
    // The empty string marks an invalid name; a valid result is never empty.
    if (name.empty() || name.size() > 8) return {};
    std::string base;
    for (char c : name) {
        if (!is_name_char(c)) return {};
        base += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return base;
}

std::string cel_directory_name(std::string_view base) {
    std::string name(base);
    // Pads shorter bases with spaces and leaves an 8-character base as it is: "LOGO" becomes "LOGO
    // .CEL", 12 bytes.
    name.resize(8, ' ');
    return name + ".CEL";
}

}  // namespace zo63
