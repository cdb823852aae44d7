/*
 * Tests ContentArchive against carriers made by ArchiveBuilder and ArchiveWorld. Chunks records
 * each sink call's size and the bytes, so a test checks both how the output is split and what it
 * is. two_item_archive lays out an empty entry, one article, a menu background, a one-CEL
 * sub-archive and the title last, so the title's stream ends at the file's end. The cases cover
 * chunk sizes, the load-module prefix, CEL offsets, a missing carrier, a throwing sink, a
 * truncated stream and the complaints from validate.
 */
#include "content/archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/archive_fixture.h"
#include "content/cel_loader.h"
#include "support/case_name.h"

namespace zo63::testing {
namespace {

struct Chunks {
    std::vector<size_t> sizes;
    std::vector<uint8_t> bytes;
    // The sink captures this, so a Chunks must outlive every unpack that uses its sink.
    UnpackSink sink() {
        return [this](const uint8_t* data, size_t count) {
            sizes.push_back(count);
            bytes.insert(bytes.end(), data, data + count);
        };
    }
};

ArchiveBuilder two_item_archive(const std::vector<uint8_t>& article, const std::vector<uint8_t>& title) {
    ArchiveBuilder built;
    built.add_entry(ENTRY_NONE);
    built.add_entry(ENTRY_ARTICLE, article);
    built.add_block(BLOCK_MENU_BACKGROUND, patterned_bytes(500, 3));
    built.begin_cel_archive();
    // 816 bytes (800 + 16) is the exact content FirstCelStartsRightAfterTheSubArchiveMagic
    // compares against.
    built.add_cel("AB", patterned_bytes(800 + 16, 4));
    built.add_block(BLOCK_TITLE, title);
    built.finish();
    return built;
}

struct ChunkCase {
    size_t size;
    size_t full_chunks;
    size_t last_chunk;
};

class ChunkingTest : public ::testing::TestWithParam<ChunkCase> {};

// Full chunks of 4,096 bytes, then always one last chunk with the remainder,
// also a 0-byte one. The title block is the archive's last stream, so the
// final read comes up short at the end of the file.
TEST_P(ChunkingTest, ChunksAreFullThenTheRemainder) {
    const ChunkCase c = GetParam();
    const auto item = patterned_bytes(c.size, 7);
    ArchiveWorld world(two_item_archive(article_with_lines(3), item));
    Chunks chunks;
    const UnpackResult result =
        world.archive.unpack_block(world.issue.block_offsets[BLOCK_TITLE], chunks.sink());
    EXPECT_TRUE(result.ok());
    // The remainder chunk always arrives, so there is one call more than the full chunks.
    ASSERT_EQ(chunks.sizes.size(), c.full_chunks + 1);
    for (size_t i = 0; i < c.full_chunks; ++i) EXPECT_EQ(chunks.sizes[i], DCL_WRITE_CHUNK);
    EXPECT_EQ(chunks.sizes.back(), c.last_chunk);
    EXPECT_EQ(chunks.bytes, item);
    // The carrier handle is closed again once unpack_block returns.
    EXPECT_FALSE(world.archive.archive_handle());
}

// Example: 153,600 = 37 x 4,096 + 2,048, and 109,492 = 26 x 4,096 + 2,996. 8,192 splits into
// exactly two chunks, so a 0-byte chunk follows.
INSTANTIATE_TEST_SUITE_P(Sizes, ChunkingTest,
                         ::testing::Values(ChunkCase{153600, 37, 2048}, ChunkCase{8192, 2, 0},
                                           ChunkCase{4096, 1, 0}, ChunkCase{100, 0, 100},
                                           ChunkCase{109492, 26, 2996}),
                         [](const auto& case_info) { return case_name(case_info.param.size, "bytes"); });

// Only the tail of the carrier matters: any load module in front of it reads the same.
TEST(ContentArchive, LoadModuleLengthDoesNotMatter) {
    const auto article = article_with_lines(40);
    const ArchiveBuilder built = two_item_archive(article, patterned_bytes(9000, 5));
    // The prefixes cover none at all, a single byte, an odd length and one beyond 64 KiB.
    for (size_t load_module : {0u, 1u, 2047u, 70000u}) {
        ArchiveWorld world(built, load_module);
        // validate returns a complaint only on failure, so an empty result means the carrier is
        // usable.
        ASSERT_FALSE(world.archive.validate()) << load_module;
        Chunks chunks;
        EXPECT_TRUE(world.archive.unpack_block(world.issue.entry_offsets[1], chunks.sink()).ok());
        EXPECT_EQ(chunks.bytes, article) << load_module;
    }
}

TEST(ContentArchive, FirstCelStartsRightAfterTheSubArchiveMagic) {
    const ArchiveBuilder built = two_item_archive(article_with_lines(2), patterned_bytes(10, 1));
    ASSERT_EQ(built.issue.cel_directory.size(), 1u);
    // begin_cel_archive writes the 2-byte magic first, so the first CEL sits 2 bytes into the
    // sub-archive.
    EXPECT_EQ(built.issue.cel_directory[0].offset, 2u);
    ArchiveWorld world(built);
    Chunks chunks;
    EXPECT_TRUE(load_cel(world.archive, world.issue.cel_directory[0], chunks.sink()).ok());
    EXPECT_EQ(chunks.bytes, patterned_bytes(816, 4));
}

TEST(ContentArchive, VanishedCarrierCallsNoSink) {
    ArchiveWorld world(two_item_archive(article_with_lines(2), patterned_bytes(10, 1)));
    // Only the file goes; the issue keeps its offsets, so the failure comes from opening, before
    // any decoding.
    std::filesystem::remove(world.carrier);
    Chunks chunks;
    const UnpackResult result = world.archive.unpack_block(world.issue.entry_offsets[1], chunks.sink());
    EXPECT_FALSE(result.opened);
    EXPECT_TRUE(chunks.sizes.empty());
}

// A sink that ends the program (ProcessEnd from inside the unpack) leaves
// the carrier closed.
TEST(ContentArchive, SinkThatThrowsLeavesNoHandleOpen) {
    ArchiveWorld world(two_item_archive(article_with_lines(300), patterned_bytes(10, 1)));
    EXPECT_THROW(world.archive.unpack_block(world.issue.entry_offsets[1],
                                            [](const uint8_t*, size_t) { throw ProcessEnd{0}; }),
                 ProcessEnd);
    EXPECT_FALSE(world.archive.archive_handle());
    // Every handle is free again: the lowest one comes back.
    const auto first = world.machine.files.open_read(world.carrier);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, 5);
    world.machine.files.close(*first);
}

// A stream cut off by the end of the file delivers what decoded, in a last chunk.
TEST(ContentArchive, BrokenStreamDeliversWhatDecoded) {
    ArchiveBuilder built;
    built.add_entry(ENTRY_NONE);
    const auto item = patterned_bytes(20000, 8);
    auto packed = implode(item);
    // Half the packed stream, stored last, makes the file end mid-stream; the bytes decoded before
    // that must match the item's start.
    packed.resize(packed.size() / 2);
    // add_raw records no block, so the title offset is set by hand.
    built.issue.block_offsets[BLOCK_TITLE] = built.add_raw(packed);
    built.finish();
    ArchiveWorld world(built);
    Chunks chunks;
    const UnpackResult result =
        world.archive.unpack_block(world.issue.block_offsets[BLOCK_TITLE], chunks.sink());
    EXPECT_TRUE(result.opened);
    EXPECT_NE(result.result, DclResult::ok);
    ASSERT_FALSE(chunks.sizes.empty());
    EXPECT_LT(chunks.bytes.size(), item.size());
    EXPECT_TRUE(std::equal(chunks.bytes.begin(), chunks.bytes.end(), item.begin()));
}

enum class CarrierFault { missing, shorter_than_archive, wrong_magic, archive_size_zero };

struct CarrierCase {
    CarrierFault fault;
    const char* complaint_part;
};

class CarrierValidation : public ::testing::TestWithParam<CarrierCase> {};

TEST_P(CarrierValidation, UnusableCarrierIsNamed) {
    // A load module of 0 bytes puts the archive at the carrier's first byte.
    ArchiveWorld world(two_item_archive(article_with_lines(2), patterned_bytes(10, 1)), 0);
    switch (GetParam().fault) {
        case CarrierFault::missing:
            std::filesystem::remove(world.carrier);
            break;
        case CarrierFault::shorter_than_archive:
            // One byte more than the carrier holds.
            world.issue.archive_size += 1;
            break;
        case CarrierFault::wrong_magic:
            // The 8-byte replacement lacks the archive magic; archive_size 6 fits inside it, so
            // the complaint expected concerns the magic, not the length.
            write_file(world.carrier, {'M', 'Z', 1, 2, 3, 4, 5, 6});
            world.issue.archive_size = 6;
            break;
        case CarrierFault::archive_size_zero:
            // A size of 0 is expected to be reported as too short as well.
            world.issue.archive_size = 0;
            break;
    }
    const auto complaint = world.archive.validate();
    ASSERT_TRUE(complaint);
    EXPECT_NE(complaint->find(GetParam().complaint_part), std::string::npos) << *complaint;
    // Every complaint must also name the carrier's path.
    EXPECT_NE(complaint->find(world.carrier), std::string::npos) << *complaint;
}

std::string carrier_fault_name(const ::testing::TestParamInfo<CarrierCase>& info) {
    static const char* const FAULTS[] = {"Missing", "ShorterThanArchive", "WrongMagic", "ArchiveSizeZero"};
    // FAULTS is indexed by the enum's value, so it must keep CarrierFault's order.
    return FAULTS[static_cast<int>(info.param.fault)];
}

INSTANTIATE_TEST_SUITE_P(Faults, CarrierValidation,
                         ::testing::Values(CarrierCase{CarrierFault::missing, "cannot open"},
                                           CarrierCase{CarrierFault::shorter_than_archive, "too short"},
                                           CarrierCase{CarrierFault::wrong_magic, "no content archive"},
                                           CarrierCase{CarrierFault::archive_size_zero, "too short"}),
                         carrier_fault_name);

TEST(ContentArchive, GoodCarrierValidates) {
    ArchiveWorld world(two_item_archive(article_with_lines(2), patterned_bytes(10, 1)));
    EXPECT_FALSE(world.archive.validate());
}

}  // namespace
}  // namespace zo63::testing
