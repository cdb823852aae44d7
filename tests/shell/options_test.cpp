/*
 * Checks parse_options through a helper that puts a program name in front of the arguments and
 * passes a fixed version string, so each test lists only what a user would type. The parameterised
 * suite compares the DOS command tail rebuilt from whatever the program's own options leave over.
 * The other tests check taken values and defaults, help and version output, and that each bad
 * argument list ends with a nonzero code and a message. An exit_code with no value means the
 * options were accepted for a run; a value means the process ends with that code.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"

namespace zo63 {
namespace {

// Taken by value, so putting the program name in front leaves the caller's list alone; the name
// fills argv[0] and "9.9.9" is the version string HelpAndVersionEndWithZero looks for.
OptionsParse parse(std::vector<const char*> args) {
    args.insert(args.begin(), "zo63");
    return parse_options(static_cast<int>(args.size()), args.data(), "9.9.9");
}

struct TailCase {
    std::vector<const char*> args;
    const char* tail;
};

class OptionsTail : public ::testing::TestWithParam<TailCase> {};

// Our options come off first; the rest is the DOS command tail.
TEST_P(OptionsTail, RemainderFormsTheCommandTail) {
    const OptionsParse result = parse(GetParam().args);
    ASSERT_FALSE(result.exit_code) << result.error_text;
    // Each leftover word is appended with a leading space: {"--archive", "a.bin", "A", "B"} loses
    // the option and its value and gives " A B", and an empty list gives "". Case is kept, and an
    // option after a tail word, as in {"M", "--no-sound"}, is still taken off.
    EXPECT_EQ(result.options.command_tail(), GetParam().tail);
}

// Case names come from the arguments joined with spaces: {"--headless", "M"} becomes "--headless M
// " and then "headless_M"; the empty list gives "Empty".
INSTANTIATE_TEST_SUITE_P(Lines, OptionsTail,
                         ::testing::Values(TailCase{{}, ""}, TailCase{{"M"}, " M"}, TailCase{{"m"}, " m"},
                                           TailCase{{"MX"}, " MX"}, TailCase{{"--headless", "M"}, " M"},
                                           TailCase{{"M", "--no-sound"}, " M"},
                                           TailCase{{"--archive", "a.bin", "A", "B"}, " A B"},
                                           TailCase{{"--issue", "my.zo63", "M"}, " M"},
                                           TailCase{{"--scale", "2", "--fullscreen", "x"}, " x"}),
                         [](const auto& case_info) {
                             std::string line;
                             for (const char* arg : case_info.param.args) line += std::string(arg) + " ";
                             return testing::case_name(line);
                         });

TEST(Options, ValuesAreTaken) {
    // Only some options are given here, so fullscreen, scaling, volume and stereo separation below
    // are checked at their defaults.
    const OptionsParse result = parse(
        {"--headless", "--frames", "out", "--archive", "a.bin", "--scale", "3", "--no-sound", "--no-mouse"});
    // --issue is parsed on its own because combining it with --archive is one of the mistakes
    // checked below.
    EXPECT_EQ(parse({"--issue", "my.zo63"}).options.issue, "my.zo63");
    ASSERT_FALSE(result.exit_code) << result.error_text;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, "out");
    EXPECT_EQ(result.options.archive, "a.bin");
    EXPECT_EQ(result.options.scale, 3);
    EXPECT_TRUE(result.options.no_sound);
    EXPECT_TRUE(result.options.no_mouse);
    EXPECT_FALSE(result.options.fullscreen);
    EXPECT_EQ(result.options.scaling, "sharp");
    EXPECT_EQ(result.options.volume, 100);
    EXPECT_EQ(result.options.stereo_separation, 100);
}

// The run itself reports a script it cannot read (and ends with 2).
TEST(Options, AMissingScriptIsLeftToTheRun) {
    const OptionsParse result = parse({"--script", "/nonexistent/script.txt"});
    ASSERT_FALSE(result.exit_code) << result.error_text;
    EXPECT_EQ(result.options.script, "/nonexistent/script.txt");
}

TEST(Options, ScalingAndTheMusicMix) {
    // A stereo separation of 0 is accepted, which is the low end of its range.
    const OptionsParse result = parse({"--scaling", "integer", "--volume", "40", "--stereo-separation", "0"});
    ASSERT_FALSE(result.exit_code) << result.error_text;
    EXPECT_EQ(result.options.scaling, "integer");
    EXPECT_EQ(result.options.volume, 40);
    EXPECT_EQ(result.options.stereo_separation, 0);
    const OptionsParse help = parse({"--help"});
    for (const char* name : {"--scaling", "--volume", "--stereo-separation"})
        EXPECT_NE(help.out_text.find(name), std::string::npos) << name;
}

TEST(Options, HelpAndVersionEndWithZero) {
    const OptionsParse help = parse({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out_text.find("--archive"), std::string::npos);
    const OptionsParse version = parse({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_NE(version.out_text.find("9.9.9"), std::string::npos);
}

TEST(Options, MistakesEndWithAMessage) {
    // Covers a scale of zero, a scale that is not a number, --archive with no value, an unknown
    // scaling name, volumes of 201 and -1, a stereo separation of 300, and --issue together with
    // --archive.
    for (std::vector<const char*> args : {std::vector<const char*>{"--scale", "0"},
                                          {"--scale", "big"},
                                          {"--archive"},
                                          {"--scaling", "blurry"},
                                          {"--volume", "201"},
                                          {"--volume", "-1"},
                                          {"--stereo-separation", "300"},
                                          {"--issue", "a.zo63", "--archive", "b.bin"}}) {
        const OptionsParse result = parse(args);
        // The code must be present and nonzero; the 0 that help and version return would fail
        // this.
        EXPECT_TRUE(result.exit_code && *result.exit_code != 0) << args[0];
        EXPECT_FALSE(result.error_text.empty()) << args[0];
    }
}

}  // namespace
}  // namespace zo63
