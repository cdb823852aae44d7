/*
 * Checks lay_out_archive. Given item, fixed-block and CEL streams, it must produce one archive in
 * which the streams sit back to back, and record where each item, block and CEL starts. Every
 * slice between two recorded starts must pass explode_buffer and give back its source exactly. The
 * thread count must not change a single byte.
 */
#include "packer/layout.h"

#include <gtest/gtest.h>

#include "content/dcl.h"

namespace zo63 {
namespace {

// Byte i is seed + i * (i % 7), truncated to a byte; for example seed 1 at i = 9 gives 1 + 9 * 2 =
// 19. The streams therefore differ from each other and are not runs of one byte.
std::vector<uint8_t> filled(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * (i % 7));
    return v;
}

// The sizes vary, from a 10-byte item to a 153600-byte title.
ArchiveContents sample_contents() {
    ArchiveContents c;
    c.items = {filled(3000, 1), filled(10, 2), filled(5000, 3)};
    c.menu_background = filled(9000, 4);
    c.cels = {filled(900, 5), filled(820, 6)};
    c.intro_1 = filled(100, 7);
    c.intro_2 = filled(200, 8);
    c.module_1 = filled(1200, 9);
    c.module_2 = filled(1300, 10);
    c.title = filled(153600, 11);
    return c;
}

// Decodes the half-open range [from, to). The EXPECT records a failure but still returns whatever
// was decoded, so the caller's comparison also reports.
std::vector<uint8_t> explode_at(const std::vector<uint8_t>& archive, uint32_t from, uint32_t to) {
    std::vector<uint8_t> out;
    EXPECT_EQ(explode_buffer(std::span(archive).subspan(from, to - from), out), DclResult::ok);
    return out;
}

TEST(Layout, StreamsInArchiveOrderBackToBack) {
    const ArchiveContents c = sample_contents();
    // The second argument is the thread count, as the test below varies it.
    const ArchiveLayout layout = lay_out_archive(c, 2);
    const auto& a = layout.bytes;
    ASSERT_GE(a.size(), 2u);
    EXPECT_EQ(a[0], 'V');
    EXPECT_EQ(a[1], 'X');
    ASSERT_EQ(layout.item_offsets.size(), 3u);
    // The archive starts with 'V' and 'X', and the first item begins right after them, at offset
    // 2.
    EXPECT_EQ(layout.item_offsets[0], 2u);
    const uint32_t cel_archive = layout.block_offsets[BLOCK_CEL_ARCHIVE];
    EXPECT_EQ(a[cel_archive], 'V');
    EXPECT_EQ(a[cel_archive + 1], 'X');
    ASSERT_EQ(layout.cel_offsets.size(), 2u);
    // CEL offsets are relative to the CEL archive, which has its own two-byte 'V' 'X' start, so
    // the first CEL is also at 2.
    EXPECT_EQ(layout.cel_offsets[0], 2u);
    // Block offsets must rise strictly in slot order.
    for (size_t slot = 1; slot < BLOCK_COUNT; ++slot)
        EXPECT_LT(layout.block_offsets[slot - 1], layout.block_offsets[slot]);

    // Every stream starts with the header bytes 0, 6 and decodes, from its
    // start to the next stream's start, to its source.
    struct Stream {
        uint32_t from, to;
        const std::vector<uint8_t>* source;
    };
    const auto& b = layout.block_offsets;
    // Each stream ends where the next begins. The last CEL runs up to BLOCK_INTRO_1 and the title
    // runs to the end of the archive, so any gap or trailing byte would break a decode.
    const std::vector<Stream> streams = {
        {layout.item_offsets[0], layout.item_offsets[1], &c.items[0]},
        {layout.item_offsets[1], layout.item_offsets[2], &c.items[1]},
        {layout.item_offsets[2], b[BLOCK_MENU_BACKGROUND], &c.items[2]},
        {b[BLOCK_MENU_BACKGROUND], cel_archive, &c.menu_background},
        {cel_archive + layout.cel_offsets[0], cel_archive + layout.cel_offsets[1], &c.cels[0]},
        {cel_archive + layout.cel_offsets[1], b[BLOCK_INTRO_1], &c.cels[1]},
        {b[BLOCK_INTRO_1], b[BLOCK_INTRO_2], &c.intro_1},
        {b[BLOCK_INTRO_2], b[BLOCK_MODULE_1], &c.intro_2},
        {b[BLOCK_MODULE_1], b[BLOCK_MODULE_2], &c.module_1},
        {b[BLOCK_MODULE_2], b[BLOCK_TITLE], &c.module_2},
        {b[BLOCK_TITLE], static_cast<uint32_t>(a.size()), &c.title},
    };
    for (size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(i);
        // Every stream must start with the bytes 0 and 6.
        EXPECT_EQ(a[streams[i].from], 0);
        EXPECT_EQ(a[streams[i].from + 1], 6);
        EXPECT_EQ(explode_at(a, streams[i].from, streams[i].to), *streams[i].source);
    }
}

TEST(Layout, ThreadCountDoesNotChangeTheArchive) {
    const ArchiveContents c = sample_contents();
    // One thread and three threads must give byte-identical archives.
    EXPECT_EQ(lay_out_archive(c, 1).bytes, lay_out_archive(c, 3).bytes);
}

}  // namespace
}  // namespace zo63
