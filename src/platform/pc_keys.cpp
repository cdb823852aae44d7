/*
 * Turns characters and key names into BIOS keys by searching two constant tables. One holds named
 * keys with their ASCII and scan codes; the other is the US layout, giving the scan code each
 * printable character is typed on.
 */
#include "platform/pc_keys.h"

#include <array>
#include <cctype>
#include <string>

namespace zo63 {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Function and cursor keys carry ascii 0, the extended-key form that Keyboard::take_char splits in
// two. "escape" is a second name for the same key as "esc".
constexpr std::array<NamedKey, 26> NAMED_KEYS = {{
    {"enter", {0x0D, scan::ENTER}},
    {"esc", {0x1B, scan::ESC}},
    {"space", {0x20, scan::SPACE}},
    {"backspace", {0x08, scan::BACKSPACE}},
    {"tab", {0x09, scan::TAB}},
    {"f1", {0, scan::F1}},
    {"f2", {0, scan::F2}},
    {"f3", {0, scan::F3}},
    {"f4", {0, scan::F4}},
    {"f5", {0, scan::F5}},
    {"f6", {0, scan::F6}},
    {"f7", {0, scan::F7}},
    {"f8", {0, scan::F8}},
    {"f9", {0, scan::F9}},
    {"f10", {0, scan::F10}},
    {"f11", {0, scan::F11}},
    {"f12", {0, scan::F12}},
    {"up", {0, scan::UP}},
    {"down", {0, scan::DOWN}},
    {"left", {0, scan::LEFT}},
    {"right", {0, scan::RIGHT}},
    {"home", {0, scan::HOME}},
    {"end", {0, scan::END}},
    {"pageup", {0, scan::PAGE_UP}},
    {"pagedown", {0, scan::PAGE_DOWN}},
    {"escape", {0x1B, scan::ESC}},
}};

// US layout: the characters of each scan code, unshifted then shifted.
struct ScanChars {
    uint8_t scan;
    char plain, shifted;
};

constexpr std::array<ScanChars, 48> US_LAYOUT = {{
    {0x29, '`', '~'},  {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'},
    {0x06, '5', '%'},  {0x07, '6', '^'},  {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('},
    {0x0B, '0', ')'},  {0x0C, '-', '_'},  {0x0D, '=', '+'}, {0x10, 'q', 'Q'}, {0x11, 'w', 'W'},
    {0x12, 'e', 'E'},  {0x13, 'r', 'R'},  {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'},
    {0x17, 'i', 'I'},  {0x18, 'o', 'O'},  {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'},
    {0x2B, '\\', '|'}, {0x1E, 'a', 'A'},  {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'},
    {0x22, 'g', 'G'},  {0x23, 'h', 'H'},  {0x24, 'j', 'J'}, {0x25, 'k', 'K'}, {0x26, 'l', 'L'},
    {0x27, ';', ':'},  {0x28, '\'', '"'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'},  {0x35, '/', '?'},  {0x39, ' ', ' '},
}};

}  // namespace

std::optional<Key> pc_key_for_char(char c) {
    for (const auto& s : US_LAYOUT)
        if (s.plain == c || s.shifted == c) return Key{static_cast<uint8_t>(c), s.scan};
    return std::nullopt;
}

std::optional<Key> pc_key_named(std::string_view name) {
    // A one-character name is looked up as that character, not as a name, and its case is kept:
    // "A" is the shifted A key.
    if (name.size() == 1) return pc_key_for_char(name[0]);
    std::string wanted(name);
    // Names are lowered before the search, so "PageUp" and "PAGEUP" both match "pageup".
    for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& k : NAMED_KEYS)
        if (k.name == wanted) return k.key;
    return std::nullopt;
}

}  // namespace zo63
