/*
 * Checks which files read_issue_or_reader accepts as an issue: a plain issue file, or a reader
 * program holding its tables with the archive appended, attached with a trailer, or installed at
 * share/zo63/issue.zo63 beside the bin folder. Each case writes its layout into a fresh temporary
 * folder through a lambda and names the path to read. A case with an empty refusal must read back
 * the same archive and the same serialized tables as the packed fixture; any other must throw a
 * std::runtime_error whose message contains the refusal text. A final test checks that
 * read_packed_issue refuses an archive file whose bytes do not match the tables.
 */
#include <gtest/gtest.h>

#include "content/archive_fixture.h"
#include "issue/issue_file.h"
#include "packer/fixture.h"
#include "packer/inspect.h"
#include "packer/packer.h"

namespace zo63 {
namespace {

namespace fs = std::filesystem;

// What the tools accept as --issue: each layout below reads back as the
// fixture issue, or is refused with the message given.
struct ReadCase {
    // Also serves as the test name through the name generator at the end of the instantiation.
    const char* name;
    // Writes PREFIX/bin/zo63 (or another file) and returns the path to read.
    std::function<fs::path(const fs::path& prefix, const PackedIssue& p)> lay_out;
    const char* refusal;  // empty: reads back
};

class ReadIssueOrReader : public ::testing::TestWithParam<ReadCase> {};

std::vector<uint8_t> program_with(const PackedIssue& p, const std::vector<uint8_t>& tail) {
    std::vector<uint8_t> program(3000, 0x90);
    const auto blob = make_tables_blob(p.issue, p.archive);
    program.insert(program.end(), blob.begin(), blob.end());
    program.insert(program.end(), 500, 0);
    program.insert(program.end(), tail.begin(), tail.end());
    return program;
}

// Creates the parent folders first, since the layouts use subfolders such as bin and share/zo63,
// and returns the path so a lambda can return it directly.
fs::path put(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    testing::write_file(path, bytes);
    return path;
}

TEST_P(ReadIssueOrReader, ReadsOrRefuses) {
    testing::TempDir dir;
    const PackedIssue packed = pack_issue(fixture_issue_sources());
    const fs::path path = GetParam().lay_out(dir.path(), packed);
    const std::string refusal = GetParam().refusal;
    // Only std::runtime_error is caught, so a refusal of any other type fails the test as an
    // uncaught exception.
    try {
        const PackedIssue read = read_issue_or_reader(path);
        // Reaching this line means the read succeeded, which is wrong when a refusal was expected.
        EXPECT_TRUE(refusal.empty()) << "read, expected: " << refusal;
        EXPECT_EQ(read.archive, packed.archive);
        EXPECT_EQ(serialize_issue(read.issue), serialize_issue(packed.issue));
    } catch (const std::runtime_error& e) {
        EXPECT_FALSE(refusal.empty()) << e.what();
        // The refusal is matched as a substring of the message.
        EXPECT_NE(std::string(e.what()).find(refusal), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIssueOrReader,
    ::testing::Values(
        ReadCase{"IssueFile",
                 [](auto& d, auto& p) { return put(d / "i.zo63", make_issue_file(p.issue, p.archive)); }, ""},
        ReadCase{"Reader", [](auto& d, auto& p) { return put(d / "bin/zo63", program_with(p, p.archive)); },
                 ""},
        ReadCase{"AttachedReader",
                 [](auto& d, auto& p) {
                     auto tail = make_issue_file(p.issue, p.archive);
                     // The trailer is built from the issue file's size and placed right after it,
                     // at the very end of the program.
                     const auto trailer = attach_trailer(tail.size());
                     tail.insert(tail.end(), trailer.begin(), trailer.end());
                     return put(d / "bin/zo63", program_with(p, tail));
                 },
                 ""},
        ReadCase{"StrippedReaderWithInstalledIssue",
                 [](auto& d, auto& p) {
                     // The stripped reader still holds its tables; the issue file under share/zo63
                     // beside bin supplies the archive.
                     put(d / "share/zo63/issue.zo63", make_issue_file(p.issue, p.archive));
                     return put(d / "bin/zo63", program_with(p, {}));
                 },
                 ""},
        ReadCase{"StrippedReaderAlone",
                 [](auto& d, auto& p) { return put(d / "bin/zo63", program_with(p, {})); },
                 "archive is gone (stripped?)"},
        ReadCase{"ForeignFile",
                 [](auto& d, auto&) {
                     return put(d / "notes.txt", {'h', 'i', '\n'});
                 },
                 "neither an issue file nor a zo63 reader"},
        ReadCase{"DamagedIssueFile",
                 [](auto& d, auto& p) {
                     auto bytes = make_issue_file(p.issue, p.archive);
                     // Flips one bit 100 bytes from the end, inside the file's data, so only the
                     // checksum shows the damage.
                     bytes[bytes.size() - 100] ^= 4;
                     return put(d / "i.zo63", bytes);
                 },
                 "checksum mismatch"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The foreign archive is 10 bytes longer than the real one and filled with 0x55, so its contents
// cannot match the tables.
TEST(ReadPackedIssue, ForeignArchiveIsRefused) {
    testing::TempDir dir;
    const PackedIssue packed = pack_issue(fixture_issue_sources());
    testing::write_file(dir / "issue.tables", serialize_issue(packed.issue));
    testing::write_file(dir / "foreign.bin", std::vector<uint8_t>(packed.archive.size() + 10, 0x55));
    EXPECT_THROW(read_packed_issue(dir / "issue.tables", dir / "foreign.bin"), PackError);
}

}  // namespace
}  // namespace zo63
