/*
 * Tests the headless script reader. pc_key_named maps key names to PC ASCII and scan-code pairs,
 * and buttons_named maps '+'-joined mouse button names to a bit mask. parse_script turns script
 * text into a list of commands, each carrying its kind, its arguments and its source line. A bad
 * line must make the whole parse fail, name the line and the fault, and show odd bytes escaped.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include "platform/mouse.h"
#include "platform/pc_keys.h"
#include "support/case_name.h"

namespace zo63 {
namespace {

struct KeyCase {
    const char* name;
    uint8_t ascii, scan;
};

class ScriptKeys : public ::testing::TestWithParam<KeyCase> {};

// Function and cursor keys give ASCII 0 and only a scan code. Letters keep their own case in ascii
// but share one scan code ('i' and 'I' both give 17h). 'pagedown' matches like 'PageDown'.
TEST_P(ScriptKeys, NamesMapToPcCodes) {
    auto key = pc_key_named(GetParam().name);
    ASSERT_TRUE(key) << GetParam().name;
    EXPECT_EQ(key->ascii, GetParam().ascii);
    EXPECT_EQ(key->scan, GetParam().scan);
}

// gtest parameter names allow only letters, digits and underscores, so each key name goes through
// spelled and case_name first; '#' and '/' could not be used as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptKeys,
    ::testing::Values(KeyCase{"Enter", 0x0D, 0x1C}, KeyCase{"Esc", 0x1B, 0x01}, KeyCase{"Space", 0x20, 0x39},
                      KeyCase{"Backspace", 0x08, 0x0E}, KeyCase{"Tab", 0x09, 0x0F}, KeyCase{"F1", 0, 0x3B},
                      KeyCase{"F3", 0, 0x3D}, KeyCase{"F10", 0, 0x44}, KeyCase{"F11", 0, 0x85},
                      KeyCase{"F12", 0, 0x86}, KeyCase{"Up", 0, 0x48}, KeyCase{"Down", 0, 0x50},
                      KeyCase{"Left", 0, 0x4B}, KeyCase{"Right", 0, 0x4D}, KeyCase{"Home", 0, 0x47},
                      KeyCase{"End", 0, 0x4F}, KeyCase{"PageUp", 0, 0x49}, KeyCase{"PageDown", 0, 0x51},
                      KeyCase{"pagedown", 0, 0x51}, KeyCase{"i", 'i', 0x17}, KeyCase{"I", 'I', 0x17},
                      KeyCase{"n", 'n', 0x31}, KeyCase{"H", 'H', 0x23}, KeyCase{"0", '0', 0x0B},
                      KeyCase{"9", '9', 0x0A}, KeyCase{"#", '#', 0x04}, KeyCase{"/", '/', 0x35},
                      KeyCase{"m", 'm', 0x32}),
    [](const auto& case_info) { return testing::case_name("Key", testing::spelled(case_info.param.name)); });

// Rejects the empty name, a function key past F12, a near miss, a control byte, a high byte, and
// two characters that are not one key.
TEST(Script, UnknownKeysAreRejected) {
    for (const char* name : {"", "F13", "Enterr", "\x01", "\xE9", "ab"})
        EXPECT_FALSE(pc_key_named(name)) << name;
}

// Button names match in any case ('Right'), and joined names OR together into a mask.
// left+right+middle gives 7, so each button is one bit. An empty part on either side of '+', an
// unknown name and space as a separator are all rejected.
TEST(Script, ButtonNames) {
    EXPECT_EQ(buttons_named("left"), mouse_button::LEFT);
    EXPECT_EQ(buttons_named("Right"), mouse_button::RIGHT);
    EXPECT_EQ(buttons_named("left+right+middle"), 7);
    for (const char* bad : {"", "left+", "+left", "up", "left right"})
        EXPECT_FALSE(buttons_named(bad)) << bad;
}

TEST(Script, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    Script s = parse_script(
        "# intro\n\nwait 30\nkey F10\n  move 312 232  \npress left+right\nrelease\nclick right 0 464\n"
        "shot menu_1\nstate\r\ntap left+right 10 20\nwheel down\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 10u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(s.commands[0].kind, K::wait);
    EXPECT_EQ(s.commands[0].ticks, 30u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].key, (Key{0, 0x44}));
    EXPECT_EQ(s.commands[2].x, 312);
    EXPECT_EQ(s.commands[2].y, 232);
    EXPECT_EQ(s.commands[3].buttons, 3);
    EXPECT_EQ(s.commands[4].kind, K::release);
    EXPECT_EQ(s.commands[5].kind, K::click);
    EXPECT_EQ(s.commands[5].buttons, mouse_button::RIGHT);
    EXPECT_EQ(s.commands[5].y, 464);
    EXPECT_EQ(s.commands[6].name, "menu_1");
    EXPECT_EQ(s.commands[7].kind, K::state);
    EXPECT_EQ(s.commands[7].line, 10);
    EXPECT_EQ(s.commands[8].kind, K::tap);
    EXPECT_EQ(s.commands[8].buttons, 3);
    EXPECT_EQ(s.commands[8].x, 10);
    EXPECT_EQ(s.commands[8].y, 20);
    // wheel down keeps its direction in x, as -1.
    EXPECT_EQ(s.commands[9].kind, K::wheel);
    EXPECT_EQ(s.commands[9].x, -1);
}

struct BadLine {
    const char* text;
    const char* error_part;
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndTheFault) {
    Script s = parse_script(std::string("wait 1\n") + GetParam().text + "\n");
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.commands.empty());
    EXPECT_NE(s.error.find("line 2"), std::string::npos) << s.error;
    EXPECT_NE(s.error.find(GetParam().error_part), std::string::npos) << s.error;
}

// Counts must be plain non-negative numbers that fit, positions must lie inside the screen, and
// shot names may not start with a dot or climb folders. The last two cases show that bytes quoted
// in the error appear in \xHH form, so no raw control byte reaches the message.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command"}, BadLine{"wait", "wait takes 1"},
                      BadLine{"wait -1", "count"}, BadLine{"wait 1x", "count"},
                      BadLine{"wait 99999999999", "count"}, BadLine{"key F13", "unknown key"},
                      BadLine{"move 640 0", "position"}, BadLine{"move 1 -1", "position"},
                      BadLine{"move 1", "move takes 2"}, BadLine{"click left 1", "click takes 3"},
                      BadLine{"click up 1 1", "unknown buttons"}, BadLine{"tap left 1", "tap takes 3"},
                      BadLine{"wheel left", "wheel turns up or down"}, BadLine{"press", "press takes 1"},
                      BadLine{"release now", "release takes 0"}, BadLine{"shot ../evil", "shot name"},
                      BadLine{"shot .hidden", "shot name"}, BadLine{"state 1", "state takes 0"},
                      BadLine{"\x1B]0;t\x07 1", "unknown command '\\x1B]0;t\\x07'"},
                      BadLine{"key \x1B[2J", "unknown key '\\x1B[2J'"}),
    [](const auto& case_info) { return testing::case_name(case_info.param.text); });

}  // namespace
}  // namespace zo63
