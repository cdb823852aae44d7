/*
 * Tests extract_modules. For each module file missing from the folder, it writes the archive block
 * and prints a numbered line with one dot per 4,096-byte chunk, with the notice printed once
 * before the first missing module and "Ok." at the end. Files already present are left as they
 * are. The ArchiveWorld fixture supplies the folder, the captured output, the complaints and a
 * write budget that makes writes fail.
 */
#include "shell/extract_modules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/archive_fixture.h"

namespace zo63::testing {
namespace {

// The module sizes: 27 and 4 chunks.
const std::vector<uint8_t>& module_1() {
    // 109492 bytes is 26 full chunks (106496) plus 2996, so 27 dots. 12870 is 3 full chunks
    // (12288) plus 582, so 4 dots.
    static const auto bytes = patterned_bytes(109492, 31);
    return bytes;
}
const std::vector<uint8_t>& module_2() {
    static const auto bytes = patterned_bytes(12870, 32);
    return bytes;
}

// A title block follows the modules. The checks cover only the two module files.
ArchiveBuilder module_archive(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second) {
    ArchiveBuilder built;
    built.add_entry(ENTRY_NONE);
    built.add_block(BLOCK_MODULE_1, first);
    built.add_block(BLOCK_MODULE_2, second);
    built.add_block(BLOCK_TITLE, patterned_bytes(50, 3));
    built.finish();
    return built;
}

const std::string NOTICE = "\r\nDecompressing moduls!\r\n";

class ExtractModules : public ::testing::Test {
protected:
    ArchiveWorld world{module_archive(module_1(), module_2())};
    std::filesystem::path path(int tune) const { return world.dir / MODULE_NAMES[tune]; }
};

TEST_F(ExtractModules, BothMissing) {
    extract_modules(world.archive);
    EXPECT_EQ(world.stdout_text(),
              NOTICE + "1. " + std::string(27, '.') + "\r\n2. " + std::string(4, '.') + "\r\nOk.");
    EXPECT_EQ(read_file(path(0)), module_1());
    EXPECT_EQ(read_file(path(1)), module_2());
    // The text printed also reaches the machine's host output unchanged.
    EXPECT_EQ(world.host_out.str(), world.stdout_text());
}

TEST_F(ExtractModules, BothPresentPrintsOnlyOk) {
    // Any existing file counts as present, whatever its content.
    write_file(path(0), {1, 2, 3});
    write_file(path(1), {4});
    extract_modules(world.archive);
    EXPECT_EQ(world.stdout_text(), "Ok.");
    EXPECT_EQ(read_file(path(0)), (std::vector<uint8_t>{1, 2, 3}));  // not compared, not rewritten
    EXPECT_EQ(read_file(path(1)), (std::vector<uint8_t>{4}));
}

TEST_F(ExtractModules, OnlySecondMissingGetsTheNoticeBeforeIt) {
    write_file(path(0), module_1());
    extract_modules(world.archive);
    EXPECT_EQ(world.stdout_text(), NOTICE + "2. " + std::string(4, '.') + "\r\nOk.");
    EXPECT_EQ(read_file(path(0)), module_1());
    EXPECT_EQ(read_file(path(1)), module_2());
}

// A size that is a multiple of 4,096 ends with a 0-byte chunk, which prints a dot too.
TEST(ExtractModulesChunks, ZeroByteLastChunkPrintsADot) {
    // 8192 is two full chunks and then a 0-byte chunk, so 3 dots. 1 byte gives 1 dot.
    ArchiveWorld world(module_archive(patterned_bytes(8192, 5), patterned_bytes(1, 6)));
    extract_modules(world.archive);
    EXPECT_EQ(world.stdout_text(), NOTICE + "1. ...\r\n2. .\r\nOk.");
}

// A full disk leaves no module file behind, so the next start writes both whole.
TEST_F(ExtractModules, FullDiskLeavesNoPartialFile) {
    // With a 50000-byte budget both writes fail. Each complaint names its own module, yet the
    // printed progress is the same as in a successful run.
    world.machine.files.set_write_budget(50000);
    extract_modules(world.archive);
    EXPECT_FALSE(std::filesystem::exists(path(0)));
    EXPECT_FALSE(std::filesystem::exists(path(1)));
    ASSERT_EQ(world.complaints.size(), 2u);
    EXPECT_NE(world.complaints[0].find(std::string(MODULE_NAMES[0])), std::string::npos);
    EXPECT_NE(world.complaints[1].find(std::string(MODULE_NAMES[1])), std::string::npos);
    EXPECT_EQ(world.stdout_text(),
              NOTICE + "1. " + std::string(27, '.') + "\r\n2. " + std::string(4, '.') + "\r\nOk.");

    // Removing the budget lets the next extraction write both files whole.
    world.machine.files.set_write_budget(std::nullopt);
    extract_modules(world.archive);
    EXPECT_EQ(read_file(path(0)), module_1());
    EXPECT_EQ(read_file(path(1)), module_2());
}

}  // namespace
}  // namespace zo63::testing
