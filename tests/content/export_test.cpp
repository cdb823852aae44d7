/*
 * Tests exporting archive entries to files: names built from a template and a three-digit entry
 * number, articles and pictures written byte for byte, and refusals for entries of the wrong type
 * or past the table. Each ExportFixture test builds a world from a small archive holding an empty
 * entry, an article, a picture and a truncated article stream. ExportFailure runs one export under
 * each injected fault. It checks that an earlier file of that name keeps its contents, that
 * exactly one complaint is made and shown as the last notice, and that nothing but that file sits
 * beside carrier.exe.
 */
#include "content/export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/archive_fixture.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

struct NameCase {
    bool article;
    uint16_t entry;
    const char* name;
};

class ExportNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExportNames, EntryNumberAsThreeDigits) {
    const NameCase c = GetParam();
    const std::string name = c.article
                                 ? export_file_name(ARTICLE_NAME_TEMPLATE, ARTICLE_NAME_DIGITS, c.entry)
                                 : export_file_name(PICTURE_NAME_TEMPLATE, PICTURE_NAME_DIGITS, c.entry);
    EXPECT_EQ(name, c.name);
}

// The last case shows entry 0 is still padded to three digits; the lambda makes each expected file
// name the test's name.
INSTANTIATE_TEST_SUITE_P(
    Entries, ExportNames,
    ::testing::Values(NameCase{true, 5, "VX63CIKK.005"}, NameCase{true, 57, "VX63CIKK.057"},
                      NameCase{true, 491, "VX63CIKK.491"}, NameCase{false, 30, "VXPIC030.PCX"},
                      NameCase{false, 205, "VXPIC205.PCX"}, NameCase{false, 0, "VXPIC000.PCX"}),
    [](const auto& case_info) { return case_name(case_info.param.name); });

// Entries: 0 none, 1 article, 2 picture, 3 a damaged article stream.
class ExportFixture : public ::testing::Test {
protected:
    static ArchiveBuilder build() {
        ArchiveBuilder built;
        built.add_entry(ENTRY_NONE);
        built.add_entry(ENTRY_ARTICLE, article_with_lines(45));
        built.add_entry(ENTRY_PICTURE, patterned_bytes(9000, 21));
        // Entry 3 is added by hand: its imploded stream is stored raw after being cut down, so
        // decoding it cannot reach the end of the article.
        auto broken = implode(article_with_lines(300));
        // Keeps only the first third of the stream's bytes.
        broken.resize(broken.size() / 3);
        built.issue.entry_types.push_back(ENTRY_ARTICLE);
        built.issue.entry_offsets.push_back(built.add_raw(broken));
        built.add_block(BLOCK_TITLE, patterned_bytes(100, 2));  // something after the broken stream
        built.finish();
        return built;
    }
    // gtest makes a new fixture object for each test, so every test starts from a freshly built
    // world.
    ArchiveWorld world{build()};
    std::filesystem::path file(const char* name) const { return world.dir / name; }
};

TEST_F(ExportFixture, ArticleIsTheStreamByteForByte) {
    EXPECT_TRUE(export_article(world.archive, 1));
    const auto written = read_file(file("VX63CIKK.001"));
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, article_with_lines(45));
    // Since the file equals article_with_lines(45), this also shows that the article's last byte,
    // 0x1A, is written rather than dropped.
    EXPECT_EQ(written->back(), 0x1A);
    EXPECT_TRUE(world.complaints.empty());
    EXPECT_EQ(world.machine.notices.last(), "saved VX63CIKK.001 in " + world.dir.path().string());
}

TEST_F(ExportFixture, PictureIsTheStreamByteForByte) {
    EXPECT_TRUE(export_picture(world.archive, 2));
    EXPECT_EQ(read_file(file("VXPIC002.PCX")), patterned_bytes(9000, 21));
}

TEST_F(ExportFixture, SameEntryTwiceLeavesOneFile) {
    EXPECT_TRUE(export_article(world.archive, 1));
    EXPECT_TRUE(export_article(world.archive, 1));
    EXPECT_EQ(read_file(file("VX63CIKK.001")), article_with_lines(45));
    size_t files = 0;
    // Everything in the folder but carrier.exe is counted, so a second export over the first must
    // leave neither a second copy nor a temporary.
    for (const auto& e : std::filesystem::directory_iterator(world.dir.path()))
        files += e.path().filename() != "carrier.exe";
    EXPECT_EQ(files, 1u);
}

TEST_F(ExportFixture, WrongTypeWritesNothing) {
    EXPECT_FALSE(export_article(world.archive, 0));
    EXPECT_FALSE(export_picture(world.archive, 1));
    EXPECT_FALSE(export_article(world.archive, 2));
    EXPECT_FALSE(export_article(world.archive, 400));  // past the table
    EXPECT_FALSE(std::filesystem::exists(file("VX63CIKK.000")));
    EXPECT_FALSE(std::filesystem::exists(file("VXPIC001.PCX")));
    EXPECT_FALSE(std::filesystem::exists(file("VX63CIKK.002")));
}

enum class Fault { damaged_stream, full_disk, read_only_file, carrier_gone };

class ExportFailure : public ExportFixture, public ::testing::WithParamInterface<Fault> {};

// A failed export leaves the earlier file of that name as it was, leaves no
// stray files behind and says so.
TEST_P(ExportFailure, EarlierFileStaysAndTheFailureIsReported) {
    const std::vector<uint8_t> earlier = {'o', 'l', 'd'};
    // Only the damaged-stream fault uses entry 3; the other faults export the sound article 1, so
    // the injected fault alone makes the export fail.
    const uint16_t entry = GetParam() == Fault::damaged_stream ? 3 : 1;
    const auto name = file(entry == 3 ? "VX63CIKK.003" : "VX63CIKK.001");
    write_file(name, earlier);
    switch (GetParam()) {
        case Fault::damaged_stream:
            break;
        case Fault::full_disk:
            // Caps the file layer's writes at 1000 bytes, so the export runs out of room part way.
            world.machine.files.set_write_budget(1000);
            break;
        case Fault::read_only_file:
            // Only read permission is left on the earlier file; the export must still fail and
            // leave its contents alone.
            std::filesystem::permissions(
                name, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
            break;
        case Fault::carrier_gone:
            std::filesystem::remove(world.carrier);
            break;
    }
    EXPECT_FALSE(export_article(world.archive, entry));
    EXPECT_EQ(read_file(name), earlier);
    ASSERT_EQ(world.complaints.size(), 1u);
    EXPECT_NE(world.complaints[0].find(name.filename().string()), std::string::npos) << world.complaints[0];
    EXPECT_EQ(world.machine.notices.last(), world.complaints[0]);  // on screen too
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(world.dir.path()))
        files += e.path().filename() != "carrier.exe";
    // Exactly one file means only the earlier file remains: no partial export or temporary is left
    // behind.
    EXPECT_EQ(files, 1u);
}

std::string fault_name(const ::testing::TestParamInfo<Fault>& info) {
    static const char* const FAULTS[] = {"DamagedStream", "FullDisk", "ReadOnlyFile", "CarrierGone"};
    // Indexes by the enumerator's value, so FAULTS must stay in the order Fault declares.
    return FAULTS[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faults, ExportFailure,
                         ::testing::Values(Fault::damaged_stream, Fault::full_disk, Fault::read_only_file,
                                           Fault::carrier_gone),
                         fault_name);

// The file layer's reason for a failed write reaches the screen as it is.
TEST_F(ExportFixture, AFolderInTheWayIsReportedOnScreen) {
    std::filesystem::create_directory(file("VX63CIKK.001"));
    EXPECT_FALSE(export_article(world.archive, 1));
    ASSERT_EQ(world.complaints.size(), 1u);
    EXPECT_EQ(world.machine.notices.last(), world.complaints[0]);
    EXPECT_NE(world.complaints[0].find("VX63CIKK.001"), std::string::npos) << world.complaints[0];
    // The folder survives the failed export: nothing standing at the export's name is removed.
    EXPECT_TRUE(std::filesystem::is_directory(file("VX63CIKK.001")));
}

TEST_F(ExportFixture, WrongTypePostsNoNotice) {
    EXPECT_FALSE(export_article(world.archive, 0));
    EXPECT_EQ(world.machine.notices.count(), 0u);
}

TEST_F(ExportFixture, FullDiskWithNoEarlierFileLeavesNone) {
    // A 10-byte budget makes the write fail early; with no earlier file, nothing may be left at
    // the name.
    world.machine.files.set_write_budget(10);
    EXPECT_FALSE(export_picture(world.archive, 2));
    EXPECT_FALSE(std::filesystem::exists(file("VXPIC002.PCX")));
    EXPECT_EQ(world.complaints.size(), 1u);
}

}  // namespace
}  // namespace zo63::testing

namespace zo63::testing {
namespace {

// A folder at the export's name is named as the reason, not taken for a full disk.
TEST_F(ExportFixture, FolderInTheWayIsSaidSo) {
    // The folder holds a subfolder, so it is not empty, and that subfolder must still exist after
    // the failure.
    std::filesystem::create_directories(file("VXPIC002.PCX") / "kept");
    EXPECT_FALSE(export_picture(world.archive, 2));
    ASSERT_EQ(world.complaints.size(), 1u);
    EXPECT_NE(world.complaints[0].find("a folder named VXPIC002.PCX is in the way"), std::string::npos)
        << world.complaints[0];
    EXPECT_EQ(world.complaints[0].find("disk full"), std::string::npos) << world.complaints[0];
    EXPECT_TRUE(std::filesystem::is_directory(file("VXPIC002.PCX") / "kept"));
}

}  // namespace
}  // namespace zo63::testing
