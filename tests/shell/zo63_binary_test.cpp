// The built program, run as a user runs it: the module command in a fresh
// directory, and carriers that hold no usable archive.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/archive_fixture.h"

namespace zo63::testing {
namespace {

// The binary and the sample archive are looked up under the build directory and the tune modules
// under the source tree, both from compile-time macros.
const std::filesystem::path ZO63 = std::filesystem::path(ZO63_BINARY_DIR) / "src/app/zo63";
const std::filesystem::path SAMPLE_ARCHIVE = std::filesystem::path(ZO63_BINARY_DIR) / "issue/archive.bin";
const std::filesystem::path MODULES = std::filesystem::path(ZO63_SOURCE_DIR) / "issue-src/modules";

struct Result {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs zo63 with `args` (already quoted) in `dir`, capturing both streams.
Result run_zo63(const TempDir& dir, const std::string& args) {
    // args are pasted in unquoted. Both streams go to files in the run directory, and stdin comes
    // from /dev/null so the program never waits for input.
    const std::string command = "cd '" + dir.path().string() + "' && '" + ZO63.string() + "' " + args +
                                " >.stdout 2>.stderr </dev/null";
    Result result;
    const int status = std::system(command.c_str());
    // exit_code stays -1 when system fails or the process did not exit normally, for example after
    // a signal.
    if (status != -1 && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    // Each capture file is read and then deleted, so a later run in the same directory does not
    // find it; a missing file gives an empty string.
    auto text = [&](const char* name) {
        const auto bytes = read_file(dir / name);
        std::filesystem::remove(dir / name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    result.out = text(".stdout");
    result.err = text(".stderr");
    return result;
}

std::string dots_for(const std::filesystem::path& module) {
    // One dot for each started 4096-byte block plus one: a 4095-byte module gives 1 dot and a
    // 4096-byte one gives 2.
    return std::string(std::filesystem::file_size(module) / 4096 + 1, '.');
}

class Zo63Binary : public ::testing::Test {
protected:
    // Fails every test in the fixture if the binary has not been built.
    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(ZO63)) << ZO63; }
    TempDir dir;
    const std::string notice = "\r\nDecompressing moduls!\r\n";
    // Output of M when both tunes are unpacked: the notice, then a numbered line of dots for each
    // tune, then "Ok." with no line end after it.
    const std::string both = notice + "1. " + dots_for(MODULES / "tune1.mod") + "\r\n2. " +
                             dots_for(MODULES / "tune2.mod") + "\r\nOk.";
};

TEST_F(Zo63Binary, ModuleCommandInAnEmptyDirectoryThenAgain) {
    Result first = run_zo63(dir, "M");
    EXPECT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(first.out, both);
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(read_file(dir / "ZO#63_1.MOD"), read_file(MODULES / "tune1.mod"));
    EXPECT_EQ(read_file(dir / "ZO#63_2.MOD"), read_file(MODULES / "tune2.mod"));

    // With both modules present nothing is unpacked and only "Ok." is printed.
    Result again = run_zo63(dir, "M");
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(again.out, "Ok.");

    // Removing tune 2 makes only that one be written again, still numbered 2.
    std::filesystem::remove(dir / "ZO#63_2.MOD");
    Result second = run_zo63(dir, "M");
    EXPECT_EQ(second.out, notice + "2. " + dots_for(MODULES / "tune2.mod") + "\r\nOk.");
    EXPECT_EQ(read_file(dir / "ZO#63_2.MOD"), read_file(MODULES / "tune2.mod"));
}

// Any load module in front of the archive reads the same.
TEST_F(Zo63Binary, ArchiveBehindAnotherLoadModule) {
    // 12345 filler bytes, a size different from the fixture's 1000, in front of the real sample
    // archive.
    auto carrier = patterned_bytes(12345, 9);
    const auto archive = read_file(SAMPLE_ARCHIVE);
    ASSERT_TRUE(archive);
    carrier.insert(carrier.end(), archive->begin(), archive->end());
    write_file(dir / "other.exe", carrier);
    Result result = run_zo63(dir, "--archive other.exe M");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, both);
    EXPECT_EQ(read_file(dir / "ZO#63_1.MOD"), read_file(MODULES / "tune1.mod"));
}

// A script that cannot be read ends like one that cannot be parsed: code 2 and one line.
TEST_F(Zo63Binary, UnreadableScriptEndsWithTwo) {
    // "fly" is not a script command, so this file cannot be parsed, while missing.script cannot be
    // read at all.
    write_file(dir / "bad.script", {'f', 'l', 'y', '\n'});
    for (const char* script : {"missing.script", "bad.script"}) {
        Result result = run_zo63(dir, std::string("--script ") + script);
        EXPECT_EQ(result.exit_code, 2) << script << ": " << result.err;
        // The message on stderr must name the script that failed.
        EXPECT_NE(result.err.find(script), std::string::npos) << result.err;
    }
}

TEST_F(Zo63Binary, UnusableCarrierEndsWithAMessage) {
    // Three carriers without a usable archive: one that does not exist, a 4-byte file, and 3 MiB
    // of patterned bytes. Each must end nonzero, name itself on stderr, print nothing on stdout
    // and write no module.
    write_file(dir / "short.exe", {'V', 'X', 0, 6});
    auto foreign = patterned_bytes(3 << 20, 4);
    write_file(dir / "foreign.exe", foreign);
    for (const char* carrier : {"missing.exe", "short.exe", "foreign.exe"}) {
        Result result = run_zo63(dir, std::string("--archive ") + carrier + " M");
        EXPECT_NE(result.exit_code, 0) << carrier;
        EXPECT_NE(result.err.find(carrier), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << carrier;
        EXPECT_FALSE(std::filesystem::exists(dir / "ZO#63_1.MOD")) << carrier;
    }
}

}  // namespace
}  // namespace zo63::testing
