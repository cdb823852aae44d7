/*
 * Turns arbitrary text into test case names. name_part keeps letters and digits, spells a minus
 * before a digit as "minus", and collapses every other run into one underscore. spelled writes
 * each other character as a word, or as "Char" with its hex code, between underscores. separate is
 * the shared rule: it never adds an underscore to an empty name or after another one, which keeps
 * runs to a single underscore.
 */
#include "support/case_name.h"

#include <cctype>
#include <cstdio>

namespace zo63::testing {
namespace {

bool alnum(char c) {
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void separate(std::string& out) {
    if (!out.empty() && out.back() != '_') out += '_';
}

const char* character_word(char c) {
    switch (c) {
        case ' ':
            return "Space";
        case '/':
            return "Slash";
        case '\\':
            return "Backslash";
        case '-':
            return "Minus";
        case '.':
            return "Dot";
        case '#':
            return "Hash";
        case ':':
            return "Colon";
        case '@':
            return "At";
        case '`':
            return "Backquote";
        case '\r':
            return "CR";
        case '\n':
            return "LF";
        default:
            return nullptr;
    }
}

}  // namespace

std::string name_part(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (alnum(c)) {
            out += c;
        } else if (c == '-' && i + 1 < text.size() && digit(text[i + 1])) {
            separate(out);
            out += "minus";
        } else {
            separate(out);
        }
    }
    if (!out.empty() && out.front() == '_') out.erase(0, 1);
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

std::string hex(uint32_t value) {
    char text[16];
    // At least two uppercase hex digits: 1 gives "0x01" and 0x4F02 gives "0x4F02".
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string spelled(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (alnum(c)) {
            if (!out.empty() && !alnum(out.back())) separate(out);
            out += c;
            continue;
        }
        // For " M": no underscore is added to the empty name, "Space_" is written, then M follows
        // to make "Space_M".
        separate(out);
        const char* word = character_word(c);
        out += word ? std::string(word) : "Char" + hex(static_cast<unsigned char>(c));
        out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

}  // namespace zo63::testing
