// The decoder's callback contract and its behaviour on damaged streams.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "content/dcl.h"
#include "content/dcl_reference.h"
#include "content/dcl_samples.h"
#include "content/dcl_stream_builder.h"
#include "support/case_name.h"

namespace zo63 {
namespace {

namespace s = dcl_samples;
using testing::DclStreamBuilder;

// Feeds a buffer to the decoder, at most `piece` bytes per read after the first,
// and records the calls.
struct Harness {
    // Takes the stream by value and moves it in, so cases can pass temporaries or copies.
    explicit Harness(std::vector<uint8_t> stream) : input(std::move(stream)) {}

    std::vector<uint8_t> input;
    // piece caps every read except the first. The default never shortens a read the decoder asks
    // for.
    size_t piece = DCL_READ_CHUNK;
    size_t position = 0;
    // asked records the count requested on each read; written records the count handed to each
    // write.
    std::vector<size_t> asked;
    std::vector<size_t> written;
    std::vector<uint8_t> out;

    // Can be given an existing Exploder, so one decoder can be driven over several streams.
    DclResult run(Exploder& exploder) {
        return exploder.explode(
            [this](uint8_t* buffer, size_t count) {
                asked.push_back(count);
                // The first read is whole: one of 4 bytes or fewer is refused.
                const size_t limit = asked.size() == 1 ? count : piece;
                // The smallest of the request, the cap and what is left. At the end of input this
                // returns 0.
                const size_t n = std::min({count, limit, input.size() - position});
                if (n) std::memcpy(buffer, input.data() + position, n);
                position += n;
                return n;
            },
            [this](const uint8_t* buffer, size_t count) {
                written.push_back(count);
                out.insert(out.end(), buffer, buffer + count);
            });
    }
    // A fresh Exploder per run, so no state from an earlier stream is carried over.
    DclResult run() {
        Exploder exploder;
        return run(exploder);
    }
};

// Every call but the last hands a full chunk; the last hands the remainder.
void expect_chunking(const std::vector<size_t>& written, size_t total) {
    ASSERT_FALSE(written.empty());
    for (size_t i = 0; i + 1 < written.size(); ++i) EXPECT_EQ(written[i], DCL_WRITE_CHUNK) << "call " << i;
    // An exact multiple of the chunk ends in a zero-length call. So a total of 0 gives exactly one
    // call, of 0 bytes.
    EXPECT_EQ(written.back(), total % DCL_WRITE_CHUNK);
    EXPECT_EQ(written.size(), total / DCL_WRITE_CHUNK + 1);
}

struct ChunkCase {
    size_t size;
    // calls is the expected number of write callbacks; last is the byte count of the final one.
    size_t calls;
    size_t last;
};

void PrintTo(const ChunkCase& c, std::ostream* os) {
    *os << c.size << " bytes";
}

class DclChunking : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(DclChunking, FullChunksThenTheRemainder) {
    const ChunkCase c = GetParam();
    const auto data = s::planar(c.size);
    Harness h(implode(data));
    ASSERT_EQ(h.run(), DclResult::ok);
    EXPECT_EQ(h.out, data);
    EXPECT_EQ(h.written.size(), c.calls);
    EXPECT_EQ(h.written.back(), c.last);
    expect_chunking(h.written, c.size);
    // The decoder always asks for a full read chunk, even though the final read may return less.
    EXPECT_TRUE(std::all_of(h.asked.begin(), h.asked.end(), [](size_t n) { return n == DCL_READ_CHUNK; }));
}

// Read as rows: 4096 bytes give two calls, the second empty, and 0 bytes still give one empty
// call.
INSTANTIATE_TEST_SUITE_P(Sizes, DclChunking,
                         ::testing::Values(ChunkCase{0, 1, 0}, ChunkCase{1, 1, 1}, ChunkCase{4095, 1, 4095},
                                           ChunkCase{4096, 2, 0}, ChunkCase{8192, 3, 0},
                                           ChunkCase{12870, 4, 582}, ChunkCase{109492, 27, 2996},
                                           ChunkCase{153600, 38, 2048}, ChunkCase{300000, 74, 992}),
                         [](const auto& case_info) {
                             return testing::case_name(case_info.param.size, "bytes");
                         });

// Reads that deliver less than asked (a pipe, the end of a file) still decode.
TEST(DclExplode, ShortReadsOfAnySizeDecode) {
    const auto data = s::text(30000);
    const auto packed = implode(data);
    // The decoder must keep asking for full chunks even after a read returns fewer bytes.
    for (size_t piece : {1u, 3u, 7u, 8u, 9u, 100u, 2047u}) {
        Harness h(packed);
        h.piece = piece;
        ASSERT_EQ(h.run(), DclResult::ok) << "piece " << piece;
        EXPECT_EQ(h.out, data) << "piece " << piece;
        EXPECT_TRUE(
            std::all_of(h.asked.begin(), h.asked.end(), [](size_t n) { return n == DCL_READ_CHUNK; }));
    }
}

// The decoder stops at the end code; what the reads delivered behind it is dropped.
TEST(DclExplode, BytesAfterTheEndCodeAreIgnored) {
    const auto first = s::text(5000, 1), second = s::pcx(7000, 2);
    Harness h(implode(first));
    const auto next = implode(second);
    // A second complete stream is appended after the first. Only the first stream's data may come
    // out.
    h.input.insert(h.input.end(), next.begin(), next.end());
    ASSERT_EQ(h.run(), DclResult::ok);
    EXPECT_EQ(h.out, first);
}

TEST(DclExplode, OneExploderDecodesManyStreams) {
    Exploder exploder;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        // Odd seeds give text, even seeds give samples, at 9000, 18000, 27000 and 36000 bytes. The
        // decoder is reused across streams of differing kinds and sizes.
        const auto data = seed % 2 ? s::text(9000 * seed, seed) : s::samples(9000 * seed, seed);
        Harness h(implode(data));
        ASSERT_EQ(h.run(exploder), DclResult::ok);
        EXPECT_EQ(h.out, data);
    }
}

struct DamageCase {
    std::string name;
    std::vector<uint8_t> stream;
    DclResult result;
    std::vector<uint8_t> out;
};

std::vector<DamageCase> damage_cases() {
    // match(length, distance): copying 4 bytes from 2 back turns "xy" into "xyxyxy", a copy that
    // overlaps its own output.
    auto good = DclStreamBuilder(0, 6).literal('x').literal('y').match(4, 2).end().bytes();
    auto cut_in_match =
        DclStreamBuilder(0, 6).literal('a').literal('b').literal('c').literal('d').match(3, 2).end().bytes();
    cut_in_match.resize(7);  // four literals and the first bits of the match
    // Copies the good stream and overwrites only the two header bytes, so the body is valid in
    // each of these cases.
    auto with_header = [&](uint8_t lit, uint8_t dict) {
        auto v = good;
        v[0] = lit;
        v[1] = dict;
        return v;
    };
    // Header bytes 9 and 9 report bad_dictionary, so the dictionary byte is checked before the
    // literal mode. Four bytes or fewer give input_too_short. A lone end code decodes to nothing
    // with ok. A distance of 2 after one byte, or 3 after two bytes, reaches before the start. A
    // distance of 2 after exactly two bytes is allowed.
    return {
        {"good", good, DclResult::ok, {'x', 'y', 'x', 'y', 'x', 'y'}},
        {"dictionary_3", with_header(0, 3), DclResult::bad_dictionary, {}},
        {"dictionary_7", with_header(0, 7), DclResult::bad_dictionary, {}},
        {"literal_mode_2", with_header(2, 6), DclResult::bad_literal_mode, {}},
        {"both_bad_dictionary_first", with_header(9, 9), DclResult::bad_dictionary, {}},
        {"nothing", {}, DclResult::input_too_short, {}},
        {"header_only", {0, 6}, DclResult::input_too_short, {}},
        {"four_bytes_cut", {0, 6, 0x82, 0x02}, DclResult::input_too_short, {}},
        {"empty_stream", DclStreamBuilder(0, 6).end().bytes(), DclResult::ok, {}},
        {"cut_before_end",
         std::vector<uint8_t>(good.begin(), good.end() - 1),
         DclResult::stream_broke_off,
         {'x', 'y', 'x', 'y', 'x', 'y'}},
        {"cut_in_match", cut_in_match, DclResult::stream_broke_off, {'a', 'b', 'c', 'd'}},
        {"reach_before_start",
         DclStreamBuilder(0, 6).literal('a').match(3, 2).end().bytes(),
         DclResult::bad_distance,
         {'a'}},
        {"length2_reach_before_start",
         DclStreamBuilder(0, 4).literal('a').literal('b').match(2, 3).end().bytes(),
         DclResult::bad_distance,
         {'a', 'b'}},
        {"reach_exactly_to_start",
         DclStreamBuilder(1, 5).literal('a').literal('b').match(5, 2).end().bytes(),
         DclResult::ok,
         {'a', 'b', 'a', 'b', 'a', 'b', 'a'}},
    };
}

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DclDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DclDamage, ResultAndOutputAndTheFinalCall) {
    const DamageCase& c = GetParam();
    Harness h(c.stream);
    const DclResult r = h.run();
    EXPECT_EQ(r, c.result) << dcl_result_text(r);
    EXPECT_EQ(h.out, c.out);
    // back() presumes at least one write call even for bad headers. The final call's count must
    // equal the whole output, which for these short outputs arrives in a single call.
    EXPECT_EQ(h.written.back(), c.out.size());
}

INSTANTIATE_TEST_SUITE_P(Streams, DclDamage, ::testing::ValuesIn(damage_cases()),
                         [](const auto& case_info) { return case_info.param.name; });

// Every cut of a real stream: a prefix of the data, the right result, the final call.
TEST(DclExplode, EveryTruncationBreaksOffCleanly) {
    const auto data = s::pcx(9000);
    const auto packed = implode(data);
    for (size_t cut = 0; cut < packed.size(); ++cut) {
        Harness h(std::vector<uint8_t>(packed.begin(), packed.begin() + static_cast<ptrdiff_t>(cut)));
        const DclResult r = h.run();
        // Up to four bytes the stream is refused outright. Any longer cut loses its end code and
        // breaks off.
        EXPECT_EQ(r, cut <= 4 ? DclResult::input_too_short : DclResult::stream_broke_off) << "cut " << cut;
        ASSERT_LE(h.out.size(), data.size());
        EXPECT_TRUE(std::equal(h.out.begin(), h.out.end(), data.begin())) << "cut " << cut;
        // Partial output still follows the full-chunks-then-remainder rule.
        expect_chunking(h.written, h.out.size());
    }
}

// Bit flips: never a crash; whenever we report success the library agrees byte for byte.
TEST(DclExplode, BitFlipsAreSafeAndAgreeWithTheLibrary) {
    for (unsigned lit : {0u, 1u}) {
        const auto data = s::text(6000, lit + 11);
        // Both literal modes are used, at 4096 bytes, built by the library so our decoder sees
        // foreign streams.
        const auto packed = reference::pk_implode(data, lit, 4096);
        s::Rng rng(lit + 5);
        for (int trial = 0; trial < 400; ++trial) {
            auto damaged = packed;
            // One to three flips per trial. Positions start at 2, so the header is never touched.
            // Each flip toggles one of the eight bits.
            for (int flips = 1 + static_cast<int>(rng.below(3)); flips > 0; --flips)
                damaged[2 + rng.below(static_cast<uint32_t>(damaged.size() - 2))] ^=
                    static_cast<uint8_t>(1u << rng.below(8));
            Harness h(damaged);
            const DclResult r = h.run();
            expect_chunking(h.written, h.out.size());
            if (r == DclResult::ok) {
                const auto theirs = reference::pk_explode(damaged);
                EXPECT_EQ(theirs.code, 0u);
                EXPECT_EQ(theirs.out, h.out);
            } else {
                // With an intact header, only these two errors can follow.
                EXPECT_TRUE(r == DclResult::stream_broke_off || r == DclResult::bad_distance) << int(r);
            }
        }
    }
}

TEST(DclExplode, ResultTextsNameEveryResult) {
    // Each integer from 0 to 5 is cast to DclResult, and its text must not be the fallback string.
    for (int r = 0; r <= 5; ++r) EXPECT_STRNE(dcl_result_text(static_cast<DclResult>(r)), "unknown result");
}

}  // namespace
}  // namespace zo63
