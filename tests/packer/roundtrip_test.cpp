/*
 * Checks that the packer's output round trips. Packing sources, extracting them with
 * IssueInspector and packing again must reproduce the archive and the serialized tables byte for
 * byte, and the tables file must refuse truncated or overlong input. Further tests find an archive
 * inside a carrier with leading bytes, check that write_file_if_changed and write_sources_below
 * skip unchanged files, and check that extraction refuses links planted in place of its folders.
 * Verify tests damage one part of a packed issue at a time and look for the matching finding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "packer/fixture.h"
#include "packer/inspect.h"
#include "packer/issue_tables.h"
#include "packer/packer.h"
#include "support/temp_dir.h"

namespace zo63 {
namespace {

TEST(RoundTrip, ExtractThenPackGivesTheSameArchiveAndTables) {
    IssueSources sources = fixture_issue_sources();
    // A second CEL, a heading line with a CEL in the right column and mark-up
    // that needs escapes in the extracted text.
    sources.put("cels/B-2.png", fixture_png(3, 3, 77));
    sources.put_text("articles/first.txt",
                     "{{braces}} {#8B}{#FB} § {#AB}x || y\n{E}é{N}\n   {CEL B-2} after\n");
    const PackedIssue first = pack_issue(sources);
    std::vector<std::string> problems;
    const IssueSources extracted = IssueInspector(first).extract(problems);
    // The gtest message is streamed only when the check fails, so front() is called only when
    // problems is non-empty.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Names of files the extraction is expected to produce.
    EXPECT_TRUE(extracted.has("raw/e004.txt"));
    EXPECT_TRUE(extracted.has("raw/cels/B-2.CEL"));
    EXPECT_TRUE(extracted.has("pictures/e005.png"));
    const PackedIssue second = pack_issue(extracted);
    EXPECT_EQ(second.archive, first.archive);
    EXPECT_EQ(serialize_issue(second.issue), serialize_issue(first.issue));
}

TEST(RoundTrip, TablesFileReadsBack) {
    const PackedIssue packed = pack_issue(fixture_issue_sources());
    const auto bytes = serialize_issue(packed.issue);
    // serialize → deserialize → serialize must yield identical bytes.
    EXPECT_EQ(serialize_issue(deserialize_issue(bytes, "t")), bytes);
    // Every prefix tried, down to the empty one, and one extra trailing byte must throw
    // IssueFileError.
    for (size_t cut : {size_t{0}, size_t{9}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_THROW(deserialize_issue(std::span(bytes).first(cut), "t"), IssueFileError) << cut;
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_THROW(deserialize_issue(longer, "t"), IssueFileError);
}

TEST(RoundTrip, CarrierWithAnyLoadModuleReadsTheSameIssue) {
    const PackedIssue packed = pack_issue(fixture_issue_sources());
    const auto dir = std::filesystem::temp_directory_path() / ("zo63_packer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // 12345 leading bytes stand in for any load module, so the archive does not start at a fixed
    // offset.
    std::vector<uint8_t> carrier(12345, 0x90);
    carrier.insert(carrier.end(), packed.archive.begin(), packed.archive.end());
    // Returns true when it wrote the file and false when the content on disk was already the same.
    EXPECT_TRUE(write_file_if_changed(dir / "carrier", carrier));
    EXPECT_FALSE(write_file_if_changed(dir / "carrier", carrier));  // unchanged: not rewritten
    EXPECT_TRUE(write_file_if_changed(dir / "issue.tables", serialize_issue(packed.issue)));
    const PackedIssue read = read_packed_issue(dir / "issue.tables", dir / "carrier");
    EXPECT_EQ(read.archive, packed.archive);
    EXPECT_TRUE(IssueInspector(read).verify().empty());
    EXPECT_TRUE(write_file_if_changed(dir / "short", std::vector<uint8_t>(10)));
    // A 10-byte file cannot hold the archive.
    EXPECT_THROW(read_packed_issue(dir / "issue.tables", dir / "short"), PackError);
    const IssueSources folder = load_issue_sources(dir);
    // Sources are loaded lazily: the folder's files are read only when asked for.
    EXPECT_TRUE(folder.files.empty());  // nothing is read before it is asked for
    EXPECT_EQ(folder.need("carrier"), carrier);
    EXPECT_FALSE(folder.has("absent"));
    // need loaded and kept "carrier"; has("absent") added nothing, so one file is held.
    EXPECT_EQ(folder.files.size(), 1u);
    std::filesystem::remove_all(dir);
}

// What extract writes: every file below the output folder, and nothing through
// a link planted where one of its subfolders goes.
TEST(Extract, WritesBelowTheFolderAndNeverThroughAPlantedLink) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    const IssueSources extracted = IssueInspector(pack_issue(fixture_issue_sources())).extract(problems);
    // This name is needed by the link checks below.
    ASSERT_TRUE(extracted.has("raw/cels/DOT.CEL"));
    testing::TempDir dir;
    // The first write returns the count of files written, here all of them; the second writes
    // nothing since each file is unchanged.
    EXPECT_EQ(write_sources_below(dir / "out", extracted), extracted.files.size());
    EXPECT_EQ(write_sources_below(dir / "out", extracted), 0u) << "unchanged files are not rewritten";
    EXPECT_EQ(read_whole_file(dir / "out/raw/cels/DOT.CEL"), extracted.need("raw/cels/DOT.CEL"));

    for (const char* planted : {"raw", "raw/cels", "cels"}) {
        SCOPED_TRACE(planted);
        // For each planted name, a fresh output folder gets a link to an empty victim folder where
        // that subfolder would go.
        const fs::path out = dir / "planted", victim = dir / "victim";
        fs::remove_all(out);
        fs::remove_all(victim);
        fs::create_directories(victim);
        // Creates the parents so the link can be made, e.g. out/raw for the planted raw/cels.
        fs::create_directories((out / planted).parent_path());
        fs::create_directory_symlink(victim, out / planted);
        try {
            write_sources_below(out, extracted);
            ADD_FAILURE() << "wrote through the link";
        } catch (const PackError& e) {
            EXPECT_NE(std::string(e.what()).find("is a link, not a folder"), std::string::npos) << e.what();
        }
        // The victim must stay empty and menu.txt unwritten: the link check has to come before any
        // file is written.
        EXPECT_TRUE(fs::is_empty(victim));
        EXPECT_FALSE(fs::exists(out / "menu.txt")) << "the check comes before the first file";
    }

    const fs::path blocked = dir / "blocked";
    fs::create_directories(blocked);
    // A regular file named articles stands where a folder is needed.
    std::ofstream(blocked / "articles") << "a file";
    EXPECT_THROW(write_sources_below(blocked, extracted), PackError);
}

TEST(Verify, FindsDamage) {
    const PackedIssue good = pack_issue(fixture_issue_sources());
    const struct {
        const char* name;
        std::function<void(PackedIssue&)> damage;
        const char* finding;
    } cases[] = {
        {"broken stream",
         [](PackedIssue& p) { std::fill_n(p.archive.begin() + p.issue.entry_offsets[5] - 4, 4, 0); },
         "entry 4"},
        {"missing CEL name", [](PackedIssue& p) { p.issue.cel_directory[0].name[0] = 'X'; },
         "CEL 'DOT     .CEL' named in a text"},
        {"unsorted offsets",
         [](PackedIssue& p) { std::swap(p.issue.block_offsets[2], p.issue.block_offsets[3]); },
         "block offsets out of order"},
        {"bad type", [](PackedIssue& p) { p.issue.entry_types[6] = 1; }, "entry 6"},
        {"menu line", [](PackedIssue& p) { p.issue.menu_text[31] = ' '; }, "menu line 0"},
        {"music rows", [](PackedIssue& p) { p.issue.music_rows[11] = 0; }, "music_rows"},
        {"button bar", [](PackedIssue& p) { p.issue.button_bar.resize(5000); }, "button bar"},
        {"short archive", [](PackedIssue& p) { p.archive.erase(p.archive.end() - 3, p.archive.end()); },
         "archive_size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy of the good issue, so damages do not accumulate.
        PackedIssue broken = good;
        c.damage(broken);
        const auto findings = IssueInspector(broken).verify();
        std::string all;
        for (const auto& f : findings) all += f + "\n";
        // The finding is matched as a substring of all findings joined with newlines.
        EXPECT_NE(all.find(c.finding), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace zo63
