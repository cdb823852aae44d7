/*
 * Tests the program's entry: is_module_command on command tails, and program_entry on a small
 * archive. run_entry calls program_entry with a start-up callback that only sets a flag, and it
 * catches ProcessEnd to record the exit code. Each case either extracts the modules and ends with
 * 0, hands over to start-up without ending, or ends early because the carrier holds no usable
 * archive.
 */
#include "shell/entry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/archive_fixture.h"
#include "shell/extract_modules.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

// A command tail, and whether it should count as the module command.
struct TailCase {
    const char* tail;
    bool extracts;
};

class CommandTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, TwoCharactersTheSecondACapitalM) {
    EXPECT_EQ(is_module_command(GetParam().tail), GetParam().extracts);
}

// Only exactly two characters whose second is a capital M are accepted. Lower case, one or three
// characters, the empty tail and " /M" are refused.
INSTANTIATE_TEST_SUITE_P(Tails, CommandTail,
                         ::testing::Values(TailCase{" M", true}, TailCase{"xM", true}, TailCase{"MM", true},
                                           TailCase{" m", false}, TailCase{" MX", false},
                                           TailCase{"M", false}, TailCase{"", false}, TailCase{" M ", false},
                                           TailCase{" /M", false}),
                         [](const auto& case_info) { return case_name(spelled(case_info.param.tail)); });

// An archive with no entry and two module blocks, of 5000 and 300 patterned bytes.
ArchiveBuilder small_archive() {
    ArchiveBuilder built;
    built.add_entry(ENTRY_NONE);
    built.add_block(BLOCK_MODULE_1, patterned_bytes(5000, 1));
    built.add_block(BLOCK_MODULE_2, patterned_bytes(300, 2));
    built.finish();
    return built;
}

struct Outcome {
    bool started = false;
    std::optional<int> exit_code;
};

// started records that start-up was handed control. exit_code is set only when a ProcessEnd was
// thrown.
Outcome run_entry(ArchiveWorld& world, std::string_view tail) {
    Outcome outcome;
    try {
        program_entry(world.archive, tail, [&] { outcome.started = true; });
    } catch (const ProcessEnd& end) {
        outcome.exit_code = end.code;
    }
    return outcome;
}

// " M" writes the first module from its block, prints output ending in "Ok.", and ends with 0
// without calling start-up. The VGA stays in text mode.
TEST(ProgramEntry, ModuleCommandExtractsAndEndsWithZero) {
    ArchiveWorld world(small_archive());
    const Outcome outcome = run_entry(world, " M");
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(read_file(world.dir / MODULE_NAMES[0]), patterned_bytes(5000, 1));
    EXPECT_EQ(world.stdout_text().substr(world.stdout_text().size() - 3), "Ok.");
    EXPECT_EQ(world.machine.vga.mode(), VideoMode::text);
}

// Each tail gets a fresh world. The callback runs, there is no exit, nothing is printed, and no
// module file appears.
TEST(ProgramEntry, OtherTailsHandOverToStartUp) {
    for (const char* tail : {"", " m", " MX", "M"}) {
        ArchiveWorld world(small_archive());
        const Outcome outcome = run_entry(world, tail);
        EXPECT_TRUE(outcome.started) << tail;
        EXPECT_FALSE(outcome.exit_code) << tail;
        EXPECT_EQ(world.stdout_text(), "") << tail;
        EXPECT_FALSE(std::filesystem::exists(world.dir / MODULE_NAMES[0])) << tail;
    }
}

// A carrier without a usable archive ends the program before anything else,
// with a complaint and a non-zero code, whatever the command line.
TEST(ProgramEntry, UnusableCarrierEndsWithAComplaint) {
    // The carrier is overwritten with four bytes. Both tails then end with EXIT_NO_ARCHIVE and one
    // complaint, without printing or starting.
    for (const char* tail : {"", " M"}) {
        ArchiveWorld world(small_archive());
        write_file(world.carrier, {'M', 'Z', 0, 0});
        const Outcome outcome = run_entry(world, tail);
        EXPECT_FALSE(outcome.started);
        EXPECT_EQ(outcome.exit_code, EXIT_NO_ARCHIVE);
        ASSERT_EQ(world.complaints.size(), 1u);
        EXPECT_EQ(world.stdout_text(), "");
    }
}

}  // namespace
}  // namespace zo63::testing
