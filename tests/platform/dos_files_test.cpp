/*
 * Tests DosFiles, which gives DOS-style numbered handles onto files in one host folder. A created
 * file is written to a temporary and appears under its name only when its handle is closed; a
 * failed write or an unclosed handle leaves any old file as it was. A write budget limits the
 * bytes accepted, making writes short and the close fail, and a commit hook is told of each
 * created file that is closed successfully. Names match regardless of case, and a new handle takes
 * the lowest free number. Each test runs in its own random temporary folder, removed in TearDown.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zo63 {
namespace {

namespace fs = std::filesystem;

class DosFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("zo63_dosfiles_" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void put(const std::string& name, const std::string& content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    std::string get(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts folder entries, used to show no temporary is left beside the file.
    size_t entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }
    // Passes the string's bytes to DosFiles::write and returns the count it accepted.
    size_t write(DosFiles& files, uint16_t h, const std::string& s) {
        return files.write(h, reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }

    fs::path dir_;
};

TEST_F(DosFilesTest, CreatedFileAppearsOnlyAtClose) {
    DosFiles files(dir_);
    auto h = files.create("VX63CIKK.007");
    ASSERT_TRUE(h);
    EXPECT_EQ(write(files, *h, "hello "), 6u);
    EXPECT_EQ(write(files, *h, "world"), 5u);
    // Before close, no file of that name exists yet.
    EXPECT_FALSE(fs::exists(dir_ / "VX63CIKK.007"));
    EXPECT_TRUE(files.close(*h));
    EXPECT_EQ(get("VX63CIKK.007"), "hello world");
    EXPECT_EQ(entries(), 1u) << "no temporary is left behind";
}

TEST_F(DosFilesTest, CreateReplacesAnExistingFileWhole) {
    put("ZO#63.CFG", "old content that is longer");
    DosFiles files(dir_);
    auto h = files.create("ZO#63.CFG");
    ASSERT_TRUE(h);
    // Four bytes including a NUL; the length argument keeps the embedded zero in the string.
    write(files, *h, std::string("\x05\x01\x5F\x00", 4));
    // The old content stays in place until the handle is closed.
    EXPECT_EQ(get("ZO#63.CFG"), "old content that is longer");
    EXPECT_TRUE(files.close(*h));
    // The whole file is replaced, so no tail of the longer old content remains.
    EXPECT_EQ(get("ZO#63.CFG"), std::string("\x05\x01\x5F\x00", 4));
}

// budget is the number of bytes accepted across all writes; first_written and second_written are
// the counts the two writes should return.
struct BudgetCase {
    const char* name;
    uint64_t budget;
    size_t first_written, second_written;
};

class DosFilesBudget : public DosFilesTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(DosFilesBudget, AFailedWriteLeavesTheOldFileIntact) {
    const auto& c = GetParam();
    put("VXPIC012.PCX", "previous");
    DosFiles files(dir_);
    files.set_write_budget(c.budget);
    auto h = files.create("VXPIC012.PCX");
    ASSERT_TRUE(h);
    EXPECT_EQ(write(files, *h, "0123456789"), c.first_written);
    EXPECT_EQ(write(files, *h, "abcdef"), c.second_written);
    // Any short write makes the close fail, e.g. budget 12 takes all 10 bytes of the first write
    // and 2 of the 6 of the second.
    EXPECT_FALSE(files.close(*h));
    EXPECT_EQ(get("VXPIC012.PCX"), "previous");
    // The old file is the only entry: the failed temporary is gone.
    EXPECT_EQ(entries(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, DosFilesBudget,
                         ::testing::Values(BudgetCase{"nothing_fits", 0, 0, 0},
                                           BudgetCase{"mid_first", 4, 4, 0},
                                           BudgetCase{"exactly_first", 10, 10, 0},
                                           BudgetCase{"mid_second", 12, 10, 2}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(DosFilesTest, BudgetThatSufficesCommits) {
    DosFiles files(dir_);
    files.set_write_budget(16);
    auto h = files.create("A.BIN");
    // A budget equal to the 16 bytes written is enough, so the close commits.
    EXPECT_EQ(write(files, *h, "0123456789abcdef"), 16u);
    EXPECT_TRUE(files.close(*h));
    EXPECT_EQ(get("A.BIN"), "0123456789abcdef");
}

TEST_F(DosFilesTest, CommitHookHearsOfWholeFilesOnly) {
    put("OLD.TXT", "read only");
    DosFiles files(dir_);
    std::vector<fs::path> committed;
    files.set_commit_hook([&](const fs::path& path) { committed.push_back(path); });
    // "old.txt" opens OLD.TXT, since names match regardless of case.
    auto read = files.open_read("old.txt");
    ASSERT_TRUE(read);
    EXPECT_TRUE(files.close(*read));
    auto whole = files.create("ZO63_000.PNG");
    write(files, *whole, "png");
    EXPECT_TRUE(committed.empty()) << "nothing is reported before the close";
    EXPECT_TRUE(files.close(*whole));
    // The budget of 1 is smaller than the 8 bytes of "too long", so this close fails.
    files.set_write_budget(1);
    auto failed = files.create("VX63CIKK.001");
    write(files, *failed, "too long");
    EXPECT_FALSE(files.close(*failed));
    // Only the successful close of a created file reaches the hook, with the full host path; the
    // read-only open and the failed close do not.
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed[0], dir_ / "ZO63_000.PNG");
}

TEST_F(DosFilesTest, UnclosedCreatedFileIsDroppedAtTheEnd) {
    put("ZO#63_1.MOD", "old");
    {
        DosFiles files(dir_);
        auto h = files.create("ZO#63_1.MOD");
        write(files, *h, "partial");
    }
    // Destroying DosFiles with the handle still open leaves the old file and no temporary.
    EXPECT_EQ(get("ZO#63_1.MOD"), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(DosFilesTest, ReadSeekAndEndOfFile) {
    put("DATA.BIN", "0123456789");
    DosFiles files(dir_);
    auto h = files.open_read("DATA.BIN");
    ASSERT_TRUE(h);
    // seek returns the new position: 10 − 4 = 6.
    EXPECT_EQ(files.seek(*h, -4, SeekFrom::end), 6);
    uint8_t buf[8] = {};
    // Only 4 bytes remain after position 6, so reading 8 returns 4, and the next read returns 0 at
    // the end.
    EXPECT_EQ(files.read(*h, buf, 8), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), "6789");
    EXPECT_EQ(files.read(*h, buf, 8), 0u);
    // 10 − 20 would fall before the start, so the seek fails.
    EXPECT_EQ(files.seek(*h, -20, SeekFrom::end), std::nullopt);
    EXPECT_EQ(files.seek(*h, 2, SeekFrom::start), 2);
    // From position 2, moving 3 gives 5.
    EXPECT_EQ(files.seek(*h, 3, SeekFrom::current), 5);
    EXPECT_EQ(write(files, *h, "no"), 0u) << "a file opened for reading takes no writes";
    EXPECT_TRUE(files.close(*h));
    EXPECT_EQ(get("DATA.BIN"), "0123456789");
}

TEST_F(DosFilesTest, OpenFailuresAndBadHandles) {
    fs::create_directories(dir_ / "SUB");
    DosFiles files(dir_);
    EXPECT_EQ(files.open_read("MISSING.CFG"), std::nullopt);
    // A folder cannot be opened as a file, nor can an empty name.
    EXPECT_EQ(files.open_read("SUB"), std::nullopt);
    EXPECT_EQ(files.open_read(""), std::nullopt);
    // create fails when the subfolder does not exist.
    EXPECT_EQ(files.create("NODIR/X.BIN"), std::nullopt);
    uint8_t b = 0;
    // Handle 99 was never opened: read and write return 0, seek gives no position and close fails.
    EXPECT_EQ(files.read(99, &b, 1), 0u);
    EXPECT_EQ(files.write(99, &b, 1), 0u);
    EXPECT_EQ(files.seek(99, 0, SeekFrom::start), std::nullopt);
    EXPECT_FALSE(files.close(99));
}

TEST_F(DosFilesTest, NamesMatchIgnoringCaseAndHandlesAreLowestFree) {
    put("zo#63.cfg", "abcd");
    DosFiles files(dir_);
    EXPECT_TRUE(files.exists("ZO#63.CFG"));
    auto a = files.open_read("ZO#63.CFG");
    auto b = files.open_read("zo#63.cfg");
    ASSERT_TRUE(a && b);
    // The first two handles opened here are 5 and 6.
    EXPECT_EQ(*a, 5);
    EXPECT_EQ(*b, 6);
    files.close(*a);
    // Closing 5 frees it, so the next open takes 5 again, the lowest free number.
    EXPECT_EQ(files.open_read("Zo#63.Cfg"), 5);
    auto c = files.create("ZO#63.CFG");
    write(files, *c, "wxyz");
    EXPECT_TRUE(files.close(*c));
    EXPECT_EQ(get("zo#63.cfg"), "wxyz");
    // The upper-case create replaced the lower-case file in place, with no second entry.
    EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace zo63
