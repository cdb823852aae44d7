// Our compressor: exact streams for tiny inputs, the cost of a length-2
// match, long inputs across parse blocks, and the smaller dictionaries.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "content/dcl.h"
#include "content/dcl_reference.h"
#include "content/dcl_samples.h"
#include "support/case_name.h"

namespace zo63 {
namespace {

namespace s = dcl_samples;

// Header, then the bits; the last partly used byte is completed with zeros.
TEST(DclImplode, TinyInputsGiveExactStreams) {
    EXPECT_EQ(implode({}), (std::vector<uint8_t>{0x00, 0x06, 0x01, 0xFF}));
    const std::vector<uint8_t> a = {'A'};
    EXPECT_EQ(implode(a), (std::vector<uint8_t>{0x00, 0x06, 0x82, 0x02, 0xFE, 0x01}));
}

// A repeated pair 200 bytes back costs 14 bits instead of two 9-bit literals.
TEST(DclImplode, NearPairsBecomeLengthTwoMatches) {
    std::vector<uint8_t> data(200);
    std::iota(data.begin(), data.end(), 0);
    data.push_back(0);
    data.push_back(1);
    const auto packed = implode(data);
    EXPECT_EQ(packed.size(), 2u + (200 * 9 + 14 + 16 + 7) / 8);
    const auto theirs = reference::storm_explode(packed, data.size());
    ASSERT_TRUE(theirs.has_value());
    EXPECT_EQ(*theirs, data);
}

// A pair 256 bytes back is still a match; 257 bytes back it is two literals.
TEST(DclImplode, PairsReachBack256BytesAndNoFurther) {
    std::vector<uint8_t> data(256);
    std::iota(data.begin(), data.end(), 0);
    auto near = data, far = data;
    near.insert(near.end(), {0x00, 0x01});
    far.insert(far.end(), {0x00, 0x00, 0x01});
    EXPECT_EQ(implode(near).size(), 2u + (256 * 9 + 14 + 16 + 7) / 8);
    EXPECT_EQ(implode(far).size(), 2u + (259 * 9 + 16 + 7) / 8);
    for (const auto& d : {near, far}) {
        const auto theirs = reference::storm_explode(implode(d), d.size());
        ASSERT_TRUE(theirs.has_value());
        EXPECT_EQ(*theirs, d);
    }
}

TEST(DclImplode, LongInputsAcrossParseBlocksRoundTrip) {
    auto data = s::text(400000, 21);
    const auto pcx = s::pcx(300000, 22);
    data.insert(data.end(), pcx.begin(), pcx.end());
    const auto packed = implode(data);
    const auto theirs = reference::storm_explode(packed, data.size());
    ASSERT_TRUE(theirs.has_value());
    EXPECT_EQ(*theirs, data);
    EXPECT_LE(packed.size(), reference::storm_implode(data).size());
    EXPECT_EQ(implode(data), packed);  // the same input always gives the same stream
}

// However the input is handed over, the stream is the one implode makes of
// the whole buffer, across several parse blocks.
TEST(DclImplode, StreamingGivesTheSameStreamWhateverTheReads) {
    auto data = s::pcx(300000, 23);
    const auto text = s::text(330000, 24);
    data.insert(data.end(), text.begin(), text.end());
    for (size_t piece : {1u, 7u, 4099u, 1u << 20}) {
        size_t position = 0;
        std::vector<uint8_t> out;
        implode_stream(
            [&](uint8_t* buffer, size_t count) {
                const size_t n = std::min({count, piece, data.size() - position});
                std::copy_n(data.begin() + static_cast<ptrdiff_t>(position), n, buffer);
                position += n;
                return n;
            },
            [&](const uint8_t* bytes, size_t count) { out.insert(out.end(), bytes, bytes + count); }, 5,
            DclLiterals::coded);
        EXPECT_EQ(out, implode(data, 5, DclLiterals::coded)) << piece;
    }
}

// Coded literals: the header says so, text comes out smaller, both decoders read it.
TEST(DclImplode, CodedLiteralsShrinkTextAndDecode) {
    const auto data = s::text(30000, 5);
    const auto coded = implode(data, 6, DclLiterals::coded);
    ASSERT_GE(coded.size(), 2u);
    EXPECT_EQ(coded[0], 1);
    EXPECT_LT(coded.size(), implode(data).size());
    std::vector<uint8_t> out;
    ASSERT_EQ(explode_buffer(coded, out), DclResult::ok);
    EXPECT_EQ(out, data);
    const auto theirs = reference::storm_explode(coded, data.size());
    ASSERT_TRUE(theirs.has_value());
    EXPECT_EQ(*theirs, data);
}

class DclImplodeDictionary : public ::testing::TestWithParam<unsigned> {};

TEST_P(DclImplodeDictionary, SmallerDictionariesDecodeWithTheLibrary) {
    const unsigned bits = GetParam();
    for (const auto& data : {s::text(20000, bits), s::samples(15000, bits), s::runs(9000, bits)}) {
        const auto packed = implode(data, bits);
        ASSERT_EQ(packed[1], bits);
        const auto theirs = reference::storm_explode(packed, data.size());
        ASSERT_TRUE(theirs.has_value());
        EXPECT_EQ(*theirs, data);
        EXPECT_LE(packed.size(), reference::pk_implode(data, reference::BINARY, 64u << bits).size());
    }
}

INSTANTIATE_TEST_SUITE_P(Bits, DclImplodeDictionary, ::testing::Values(4u, 5u, 6u),
                         [](const auto& case_info) { return testing::case_name(case_info.param, "bits"); });

}  // namespace
}  // namespace zo63
