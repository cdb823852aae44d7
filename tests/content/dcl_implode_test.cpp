// Our compressor: exact streams for tiny inputs, the cost of a length-2
// match, long inputs across parse blocks, and the smaller dictionaries.

#include <gtest/gtest.h>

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
