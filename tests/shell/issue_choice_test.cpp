/*
 * Tests choose_issue, which picks the carrier file and the issue tables from the options, the
 * executable's tail and an installed issue file. The fixture packs the fixture issue and a copy
 * that differs only in name, so the chosen name shows which source won. The fake executable,
 * bin/zo63 in a temporary folder, is 4096 filler bytes followed by whatever tail the case
 * supplies. The compiled-in tables blob made from the fixture issue is passed to every choice.
 */
#include "shell/issue_choice.h"

#include <gtest/gtest.h>

#include "content/archive_fixture.h"
#include "issue/issue_file.h"
#include "packer/fixture.h"
#include "packer/packer.h"

namespace zo63 {
namespace {

namespace fs = std::filesystem;

// A prefix with bin/zo63 (some program bytes, then whatever the case puts
// behind them) and the compiled-in tables blob of the fixture issue.
class IssueChoiceTest : public ::testing::Test {
protected:
    IssueChoiceTest() {
        fs::create_directories(dir / "bin");
        // blob_ plays the part of the tables built into the reader, and builtin_.archive is the
        // archive that belongs to them.
        builtin_ = pack_issue(fixture_issue_sources());
        blob_ = make_tables_blob(builtin_.issue, builtin_.archive);
        // Another issue: the same sources with another name.
        IssueSources other = fixture_issue_sources();
        other.put_text("issue.txt", "name = Another issue\n");
        other_ = pack_issue(other);
    }

    std::string executable() const { return (dir / "bin" / "zo63").string(); }
    void write_executable(const std::vector<uint8_t>& tail) const {
        std::vector<uint8_t> program(4096, 0x90);
        program.insert(program.end(), tail.begin(), tail.end());
        testing::write_file(executable(), program);
    }
    // An empty string means that option was not given.
    IssueChoice choose(const std::string& issue_file = {}, const std::string& archive = {}) const {
        return choose_issue({issue_file, archive, executable()}, blob_);
    }

    zo63::testing::TempDir dir;
    PackedIssue builtin_, other_;
    std::vector<uint8_t> blob_;
};

// When only the built-in archive sits at the tail, the executable itself is the carrier, with no
// trailer to skip.
TEST_F(IssueChoiceTest, BuiltInArchiveAtTheTail) {
    write_executable(builtin_.archive);
    const IssueChoice choice = choose();
    EXPECT_EQ(choice.carrier, executable());
    EXPECT_EQ(choice.carrier_tail, 0u);
    EXPECT_EQ(choice.issue.name, "Fixture issue");
}

// An issue file given as an option wins over the executable's tail, and its name replaces the
// built-in one.
TEST_F(IssueChoiceTest, IssueFileOption) {
    write_executable(builtin_.archive);
    testing::write_file(dir / "other.zo63", make_issue_file(other_.issue, other_.archive));
    const IssueChoice choice = choose((dir / "other.zo63").string());
    EXPECT_EQ(choice.carrier, (dir / "other.zo63").string());
    EXPECT_EQ(choice.carrier_tail, 0u);
    EXPECT_EQ(choice.issue.name, "Another issue");
}

// A file with one bit flipped halfway through, and a missing file, both throw IssueFileError
// instead of falling back to another source.
TEST_F(IssueChoiceTest, DamagedOrMissingIssueFileIsRefused) {
    write_executable(builtin_.archive);
    auto bytes = make_issue_file(other_.issue, other_.archive);
    bytes[bytes.size() / 2] ^= 1;
    testing::write_file(dir / "bad.zo63", bytes);
    EXPECT_THROW(choose((dir / "bad.zo63").string()), IssueFileError);
    EXPECT_THROW(choose((dir / "absent.zo63").string()), IssueFileError);
}

// The archive option becomes the carrier as given, while the tables stay the built-in ones.
TEST_F(IssueChoiceTest, ArchiveOptionKeepsTheBuiltInTables) {
    write_executable({});
    const IssueChoice choice = choose({}, "carrier.bin");
    EXPECT_EQ(choice.carrier, "carrier.bin");
    EXPECT_EQ(choice.issue.name, "Fixture issue");
}

// An issue file followed by a trailer recording its size is taken from the executable.
// carrier_tail then equals ATTACH_TRAILER_SIZE.
TEST_F(IssueChoiceTest, AttachedIssueWinsOverTheBuiltInOne) {
    auto tail = make_issue_file(other_.issue, other_.archive);
    const auto trailer = attach_trailer(tail.size());
    tail.insert(tail.end(), trailer.begin(), trailer.end());
    write_executable(tail);
    const IssueChoice choice = choose();
    EXPECT_EQ(choice.carrier, executable());
    EXPECT_EQ(choice.carrier_tail, ATTACH_TRAILER_SIZE);
    EXPECT_EQ(choice.issue.name, "Another issue");
}

// With no tail, the choice falls back to share/zo63/issue.zo63, beside the bin folder, as the
// carrier.
TEST_F(IssueChoiceTest, StrippedReaderReadsTheInstalledIssueFile) {
    write_executable({});  // the tail is gone
    fs::create_directories(dir / "share" / "zo63");
    const std::string installed = (dir / "share" / "zo63" / "issue.zo63").string();
    testing::write_file(installed, make_issue_file(builtin_.issue, builtin_.archive));
    const IssueChoice choice = choose();
    EXPECT_EQ(choice.carrier, installed);
    EXPECT_EQ(choice.issue.name, "Fixture issue");
}

TEST_F(IssueChoiceTest, StrippedReaderWithoutInstalledFileKeepsItsOwnComplaint) {
    // The tail is zero bytes as long as the archive, and no issue file is installed.
    write_executable(std::vector<uint8_t>(builtin_.archive.size(), 0));
    const IssueChoice choice = choose();
    EXPECT_EQ(choice.carrier, executable());  // the archive check then says what is wrong
    EXPECT_EQ(choice.carrier_tail, 0u);
}

}  // namespace
}  // namespace zo63
