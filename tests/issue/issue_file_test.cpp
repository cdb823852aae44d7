/*
 * Tests the issue file format on a file packed from the fixture sources: a good file reads back to
 * the same tables and archive, and each kind of damage is refused with an IssueFileError naming
 * the file and the fault. The tests treat a CRC-32 at bytes 24..27 as the file's checksum over
 * every other byte, so cases that change a header field reseal the file to leave only that fault.
 * It also covers finding a tables blob inside an executable past a bare magic and a damaged copy,
 * the attach trailer that carries a length, and the installed path under a prefix.
 */
#include "issue/issue_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "packer/fixture.h"
#include "packer/packer.h"

namespace zo63 {
namespace {

// Packs the fixture once, on first call, and every test shares the result.
const PackedIssue& fixture() {
    static const PackedIssue packed = pack_issue(fixture_issue_sources());
    return packed;
}

// Each call builds fresh bytes, so a test may damage its own copy freely.
std::vector<uint8_t> fixture_file() {
    return make_issue_file(fixture().issue, fixture().archive);
}

// Little-endian: value 2 at offset 8 writes 02 00 00 00 into bytes 8..11.
void put_u32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Rewrites the checksum so that only the damage under test is left.
void reseal(std::vector<uint8_t>& bytes) {
    // The CRC covers bytes 0..23 and 28 to the end, skipping the checksum's own four bytes.
    std::vector<uint8_t> rest(bytes.begin(), bytes.begin() + 24);
    rest.insert(rest.end(), bytes.begin() + 28, bytes.end());
    put_u32(bytes, 24, crc32_of(rest));
}

TEST(IssueFile, ReadsBackTablesAndArchive) {
    const auto bytes = fixture_file();
    // "t" is only the name the reader would put in an error message.
    const IssueFileContents contents = read_issue_file(bytes, "t");
    EXPECT_EQ(serialize_issue(contents.issue), serialize_issue(fixture().issue));
    // archive_start is where the archive begins; everything from there to the end is the archive.
    ASSERT_EQ(bytes.size() - contents.archive_start, fixture().archive.size());
    // The archive is the file's tail, where the reader looks for it.
    EXPECT_TRUE(std::equal(fixture().archive.begin(), fixture().archive.end(),
                           bytes.end() - fixture().archive.size()));
    EXPECT_EQ(contents.archive_crc, crc32_of(fixture().archive));
}

// damage turns a good file into the faulty one; message is a substring the error text must
// contain.
struct Refusal {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;
};

class IssueFileRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(IssueFileRefusal, NamesTheFileAndTheFault) {
    auto bytes = fixture_file();
    GetParam().damage(bytes);
    try {
        read_issue_file(bytes, "my.zo63");
        // Reached only if read_issue_file returned instead of throwing.
        FAIL() << "accepted";
    } catch (const IssueFileError& e) {
        const std::string what = e.what();
        // Every refusal message is prefixed with the file name and a colon.
        EXPECT_TRUE(what.starts_with("my.zo63: ")) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// A sealed file whose tables were changed by `change`.
std::function<void(std::vector<uint8_t>&)> with_tables(std::function<void(Issue&)> change) {
    // The tables are changed before building, so make_issue_file seals the file and only the table
    // checks can refuse it.
    return [change](std::vector<uint8_t>& bytes) {
        Issue issue = fixture().issue;
        change(issue);
        bytes = make_issue_file(issue, fixture().archive);
    };
}

// The last lambda names each case after its name field, such as HeaderCut. Byte-flip cases are not
// resealed, so the checksum refuses them; a cut to 20 bytes ends before the checksum at 24..27.
INSTANTIATE_TEST_SUITE_P(
    Cases, IssueFileRefusal,
    ::testing::Values(
        Refusal{"Empty", [](auto& b) { b.clear(); }, "not an issue file"},
        Refusal{"ForeignMagic", [](auto& b) { b[3] = 'X'; }, "not an issue file"},
        Refusal{"AnExecutable",
                [](auto& b) {
                    // A 10-byte ELF header replaces the whole file, so the magic check refuses it.
                    b.assign({0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0});
                },
                "not an issue file"},
        Refusal{"HeaderCut", [](auto& b) { b.resize(20); }, "truncated"},
        Refusal{"TablesCut", [](auto& b) { b.resize(100); }, "truncated"},
        Refusal{"ArchiveCut", [](auto& b) { b.pop_back(); }, "truncated"},
        Refusal{"BytesAfterTheArchive", [](auto& b) { b.push_back(0); }, "1 bytes after the archive"},
        Refusal{"NewerVersion",
                [](auto& b) {
                    // Version field at byte 8 set to 2; resealing makes the version check, not the
                    // checksum, refuse it.
                    put_u32(b, 8, 2);
                    reseal(b);
                },
                "version 2"},
        Refusal{"ArchiveByteFlipped", [](auto& b) { b[b.size() - 10] ^= 1; }, "checksum mismatch"},
        Refusal{"TablesByteFlipped", [](auto& b) { b[200] ^= 0x40; }, "checksum mismatch"},
        Refusal{"ChecksumFlipped", [](auto& b) { b[25] ^= 1; }, "checksum mismatch"},
        Refusal{"EntryPastTheArchive", with_tables([](Issue& i) { i.entry_offsets[5] = i.archive_size; }),
                "entry 5 points past the archive"},
        Refusal{"BlockPastTheArchive",
                with_tables([](Issue& i) { i.block_offsets[BLOCK_TITLE] = i.archive_size + 7; }),
                "block 6 points past"},
        Refusal{"CelPastTheArchive",
                with_tables([](Issue& i) { i.cel_directory[0].offset = i.archive_size; }),
                "CEL picture points past"},
        Refusal{"TablesSizeDisagrees", with_tables([](Issue& i) { i.archive_size -= 1; }),
                "the tables describe an archive of"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(TablesBlob, FoundInAnExecutableBehindADecoy) {
    const auto blob = make_tables_blob(fixture().issue, fixture().archive);
    // 5000 filler bytes of 0x90 come before anything the search could match.
    std::vector<uint8_t> program(5000, 0x90);
    // The bare magic as a constant in the code, then a damaged copy, then the blob.
    program.insert(program.end(), blob.begin(), blob.begin() + 8);
    // 40 zero bytes after the 8-byte magic put the damaged copy at offset 5048.
    program.insert(program.end(), 40, 0);
    auto damaged = blob;
    // One flipped byte makes this copy fail its check, so the search must go past it.
    damaged[100] ^= 1;
    program.insert(program.end(), damaged.begin(), damaged.end());
    // Only this third copy is intact, and the archive follows it.
    program.insert(program.end(), blob.begin(), blob.end());
    program.insert(program.end(), fixture().archive.begin(), fixture().archive.end());
    const auto found = find_tables_blob(program);
    ASSERT_TRUE(found);
    EXPECT_EQ(serialize_issue(found->issue), serialize_issue(fixture().issue));
    EXPECT_EQ(found->archive_crc, crc32_of(fixture().archive));
    // The cut at 5000 + 48 + 50 keeps the bare magic and just 50 bytes of the damaged copy, so no
    // intact blob remains.
    EXPECT_FALSE(find_tables_blob(std::vector<uint8_t>(program.begin(), program.begin() + 5000 + 48 + 50)));
}

TEST(TablesBlob, IsNotAnIssueFile) {
    const auto blob = make_tables_blob(fixture().issue, fixture().archive);
    // The blob and the issue file are distinct formats: each reader throws on the other's bytes.
    EXPECT_FALSE(looks_like_issue_file(blob));
    EXPECT_THROW(read_issue_file(blob, "b"), IssueFileError);
    EXPECT_THROW(read_tables_blob(fixture_file(), "f"), IssueFileError);
}

TEST(AttachTrailer, CarriesTheLength) {
    // 1 << 33 needs more than 32 bits, so the trailer's length field must be wider.
    for (uint64_t size : {uint64_t{0}, uint64_t{733178}, uint64_t{1} << 33}) {
        const auto trailer = attach_trailer(size);
        ASSERT_EQ(trailer.size(), ATTACH_TRAILER_SIZE);
        EXPECT_EQ(attached_issue_size(trailer), size);
    }
    auto other = attach_trailer(5);
    // A changed first byte and a 4-byte input are both unrecognised and give no size.
    other[0] = 'X';
    EXPECT_FALSE(attached_issue_size(other));
    EXPECT_FALSE(attached_issue_size(std::vector<uint8_t>(4)));
}

TEST(InstalledIssue, LiesInTheSharedFolderOfThePrefix) {
    // The issue lies in share/zo63 under the parent of the executable's folder: /usr/games/zo63
    // gives /usr/share/zo63/issue.zo63.
    EXPECT_EQ(installed_issue_path("/usr/games/zo63"), "/usr/share/zo63/issue.zo63");
    EXPECT_EQ(installed_issue_path("/opt/z/bin/zo63"), "/opt/z/share/zo63/issue.zo63");
}

}  // namespace
}  // namespace zo63
