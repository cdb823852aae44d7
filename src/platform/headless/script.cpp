/*
 * Turns script text into ScriptCommands. parse_script cuts the text into lines, words splits each
 * line on whitespace, and parse_command checks the verb, its argument count and values, and fills
 * one command. The first bad line ends parsing with an error naming that line and no commands, so
 * a script is used whole or not at all. Verbs must match exactly in lower case, while button names
 * are lowered before matching.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/mouse.h"
#include "platform/pc_keys.h"
#include "platform/printable.h"

namespace zo63 {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<int> parse_int(std::string_view s) {
    int value = 0;
    // The whole word must be a number: "12x", "+5" and values past int's range are rejected.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    // Splitting on any whitespace also drops the '\r' of a CRLF line.
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool valid_shot_name(const std::string& name) {
    // No leading '.' and no '/', so the name makes one plain file directly in frames_dir, never
    // ".." or a hidden file.
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Fills the position of a move or click; false when out of the screen.
bool parse_position(const std::string& xs, const std::string& ys, ScriptCommand& cmd) {
    auto x = parse_int(xs), y = parse_int(ys);
    if (!x || !y || *x < 0 || *x > 639 || *y < 0 || *y > 479) return false;
    cmd.x = *x;
    cmd.y = *y;
    return true;
}

// One command from its words; an error text when it is not one.
std::string parse_command(const std::vector<std::string>& w, ScriptCommand& cmd) {
    const std::string verb = w[0];
    const size_t args = w.size() - 1;
    using K = ScriptCommand::Kind;
    // Empty when the argument count matches; otherwise the error text.
    auto want = [&](size_t n) {
        return args == n ? std::string() : printable(verb) + " takes " + std::to_string(n) + " argument(s)";
    };
    if (verb == "wait") {
        if (auto e = want(1); !e.empty()) return e;
        auto n = parse_int(w[1]);
        if (!n || *n < 0) return "wait needs a count of retraces (0 or more)";
        cmd.kind = K::wait;
        cmd.ticks = static_cast<uint32_t>(*n);
    } else if (verb == "key") {
        if (auto e = want(1); !e.empty()) return e;
        auto key = pc_key_named(w[1]);
        if (!key) return "unknown key '" + printable(w[1]) + "'";
        cmd.kind = K::key;
        cmd.key = *key;
    } else if (verb == "move" || verb == "click" || verb == "tap") {
        const bool buttons = verb != "move";
        // click and tap carry buttons first. "click left 10 20" reads the position from words 2
        // and 3 and needs 3 arguments; "move 10 20" reads it from words 1 and 2.
        size_t first = buttons ? 2 : 1;
        if (auto e = want(first + 1); !e.empty()) return e;
        if (buttons) {
            auto b = buttons_named(w[1]);
            if (!b) return "unknown buttons '" + printable(w[1]) + "'";
            cmd.buttons = *b;
        }
        if (!parse_position(w[first], w[first + 1], cmd)) return "position must lie in 0..639 x 0..479";
        cmd.kind = verb == "click" ? K::click : verb == "tap" ? K::tap : K::move;
    } else if (verb == "wheel") {
        if (auto e = want(1); !e.empty()) return e;
        if (w[1] != "up" && w[1] != "down") return "wheel turns up or down";
        cmd.kind = K::wheel;
        // A wheel turn is stored in x: up is 1, down is -1.
        cmd.x = w[1] == "up" ? 1 : -1;
    } else if (verb == "press") {
        if (auto e = want(1); !e.empty()) return e;
        auto b = buttons_named(w[1]);
        if (!b) return "unknown buttons '" + printable(w[1]) + "'";
        cmd.kind = K::press;
        cmd.buttons = *b;
    } else if (verb == "release" || verb == "state") {
        if (auto e = want(0); !e.empty()) return e;
        cmd.kind = verb == "release" ? K::release : K::state;
    } else if (verb == "shot") {
        if (auto e = want(1); !e.empty()) return e;
        if (!valid_shot_name(w[1])) return "shot name may hold letters, digits, '_', '-' and '.' only";
        cmd.kind = K::shot;
        cmd.name = w[1];
    } else {
        return "unknown command '" + printable(verb) + "'";
    }
    return {};
}

}  // namespace

std::optional<uint16_t> buttons_named(std::string_view names) {
    uint16_t bits = 0;
    std::string all = lower(names);
    size_t start = 0;
    // Using <= also checks the empty piece after a trailing '+', or the empty string itself, which
    // matches no name and fails. "Left+RIGHT" gives LEFT|RIGHT, and a repeated name only sets its
    // bit again.
    while (start <= all.size()) {
        size_t end = all.find('+', start);
        if (end == std::string::npos) end = all.size();
        std::string one = all.substr(start, end - start);
        if (one == "left")
            bits |= mouse_button::LEFT;
        else if (one == "right")
            bits |= mouse_button::RIGHT;
        else if (one == "middle")
            bits |= mouse_button::MIDDLE;
        else
            return std::nullopt;
        start = end + 1;
    }
    return bits;
}

Script parse_script(std::string_view text) {
    Script script;
    int line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A text ending in '\n' makes no extra empty line, since start then equals the size.
        start = end + 1;
        // Blank and comment lines are counted too, so error numbers match the text.
        ++line_number;
        auto w = words(line);
        // Only the first word is checked, so an indented '#' line is a comment, but a '#' after a
        // command becomes extra words.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptCommand cmd;
        cmd.line = line_number;
        if (std::string e = parse_command(w, cmd); !e.empty()) {
            script.commands.clear();
            script.error = "line " + std::to_string(line_number) + ": " + e;
            return script;
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

}  // namespace zo63
