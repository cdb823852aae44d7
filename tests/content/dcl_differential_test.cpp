// Our codec against StormLib's, in both directions.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "content/dcl.h"
#include "content/dcl_reference.h"
#include "content/dcl_samples.h"

namespace zo63 {
namespace {

namespace s = dcl_samples;

// A named recipe for one input. The data is built only when a test calls make. The name is used
// both as the test-case suffix and as the printed parameter.
struct Input {
    std::string name;
    std::function<std::vector<uint8_t>()> make;
};

// googletest finds this overload through argument-dependent lookup when it prints a failing
// parameter. Printing only the name keeps it from dumping the std::function's raw bytes.
void PrintTo(const Input& input, std::ostream* os) {
    *os << input.name;
}

// Turns a brace list into a vector, so the lambdas below return std::vector<uint8_t> rather than
// an initializer_list that would dangle.
std::vector<uint8_t> bytes(std::initializer_list<uint8_t> list) {
    return list;
}

std::vector<Input> inputs() {
    std::vector<Input> v = {
        {"empty", [] { return std::vector<uint8_t>{}; }},
        {"one_byte", [] { return bytes({0x41}); }},
        {"two_bytes",
         [] {
             // Two zeros: too short for any match, so only literals can carry them.
             return bytes({0, 0});
         }},
        {"three_same",
         [] {
             // One literal followed by a two-byte repeat at distance 1, which overlaps the byte it
             // copies from.
             return bytes({7, 7, 7});
         }},
        {"abab",
         [] {
             // Seven bytes: after the first two literals, the remaining five repeat at distance 2,
             // so a copy longer than its own distance is possible.
             return bytes({'a', 'b', 'a', 'b', 'a', 'b', 'a'});
         }},
        {"text_small", [] { return s::text(700); }},
        {"text_20k", [] { return s::text(20000); }},
        {"text_60k", [] { return s::text(60000, 9); }},
        {"pcx_50k", [] { return s::pcx(50000); }},
        {"samples_30k", [] { return s::samples(30000); }},
        {"planar_title", [] { return s::planar(153600); }},
        {"random_10k", [] { return s::random_bytes(10000); }},
        {"random_small", [] { return s::random_bytes(300, 7); }},
        {"runs_20k", [] { return s::runs(20000); }},
        {"zeros_70k", [] { return std::vector<uint8_t>(70000, 0); }},
        {"period3_5k",
         [] {
             std::vector<uint8_t> bytes(5000);
             // i % 3 yields 0, 1, 2, 0, 1, 2, …, so every byte equals the one three positions
             // back.
             for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 3);
             return bytes;
         }},
        {"mixed",
         [] {
             // Concatenates 5000 text, 5000 PCX, 3000 random and 5000 PCX bytes, 18000 in all. The
             // second PCX copy starts 8000 bytes after the first, farther back than a 4096-byte
             // dictionary reaches.
             auto bytes = s::text(5000);
             auto p = s::pcx(5000);
             auto r = s::random_bytes(3000);
             bytes.insert(bytes.end(), p.begin(), p.end());
             bytes.insert(bytes.end(), r.begin(), r.end());
             bytes.insert(bytes.end(), p.begin(), p.end());
             return bytes;
         }},
    };
    // Data on which an earlier parse came out larger than the library's.
    for (size_t size : {4097u, 8192u, 65536u}) {
        // size is captured by value because the loop variable is gone by the time make runs.
        v.push_back({"zero_runs_" + std::to_string(size), [size] { return s::short_runs(size, 0); }});
        v.push_back({"byte_runs_" + std::to_string(size), [size] { return s::short_runs(size); }});
    }
    v.push_back({"shifting_pattern_300k", [] { return s::shifting_pattern(300000); }});
    // Sizes around the dictionary thresholds of SCompImplode, and chunk multiples.
    for (size_t size : {1535u, 1536u, 1537u, 3071u, 3072u, 3073u, 4095u, 4096u, 4097u, 8192u, 12289u}) {
        // Seeding with the size gives each size its own data, not a prefix of a longer run.
        v.push_back({"text_" + std::to_string(size), [size] { return s::text(size, size); }});
        v.push_back({"pcx_" + std::to_string(size), [size] { return s::pcx(size, size); }});
    }
    return v;
}

// Every TEST_P on this fixture runs once per entry of inputs().
class DclDifferential : public ::testing::TestWithParam<Input> {};

TEST_P(DclDifferential, OursRoundTripsAndStormLibDecodesIt) {
    const auto data = GetParam().make();
    const auto packed = implode(data);
    ASSERT_GE(packed.size(), 4u);
    // Header byte 0 is the literal mode (0, uncoded). Byte 1 is the dictionary exponent: 6 means
    // 64 << 6 = 4096 bytes, the default.
    EXPECT_EQ(packed[0], 0);
    EXPECT_EQ(packed[1], 6);
    std::vector<uint8_t> out;
    ASSERT_EQ(explode_buffer(packed, out), DclResult::ok);
    EXPECT_EQ(out, data);
    if (packed.size() > 4) {  // the library refuses streams of 4 bytes or fewer
        // SCompExplode has to be told the unpacked size, so the original length is passed along.
        const auto theirs = reference::storm_explode(packed, data.size());
        ASSERT_TRUE(theirs.has_value());
        EXPECT_EQ(*theirs, data);
    }
}

TEST_P(DclDifferential, StormLibsStreamDecodesWithOurs) {
    const auto data = GetParam().make();
    // The library picks a smaller dictionary for small inputs, so this also exercises our decoder
    // on dictionary bytes 4 and 5.
    const auto packed = reference::storm_implode(data);
    std::vector<uint8_t> out;
    ASSERT_EQ(explode_buffer(packed, out), DclResult::ok);
    EXPECT_EQ(out, data);
}

// SCompImplode picks the dictionary by the input size (1 KB below 1,536 bytes,
// 2 KB below 3,072, else 4 KB). With the same dictionary we are never larger;
// our archive streams always use the 4 KB one.
TEST_P(DclDifferential, OursIsNeverLargerThanStormLibs) {
    const auto data = GetParam().make();
    const auto theirs = reference::storm_implode(data);
    // theirs[1] is the library's dictionary byte; passing it back makes both encoders use the same
    // window. For example, a 1535-byte input gives byte 4 on both sides.
    const auto ours_same_dictionary = implode(data, theirs[1]);
    EXPECT_EQ(ours_same_dictionary[1], theirs[1]);
    EXPECT_LE(ours_same_dictionary.size(), theirs.size());
    const auto ours = implode(data);
    // Our default 4 KB stream is checked against the library's raw implode at 4096 bytes, whatever
    // size SCompImplode itself chose.
    EXPECT_LE(ours.size(), reference::pk_implode(data, reference::BINARY, 4096).size());
    // A direct size comparison with SCompImplode is only meaningful when it also chose 4 KB.
    if (theirs[1] == 6) {
        EXPECT_LE(ours.size(), theirs.size());
    }
    std::vector<uint8_t> out;
    ASSERT_EQ(explode_buffer(ours_same_dictionary, out), DclResult::ok);
    EXPECT_EQ(out, data);
}

// googletest rejects duplicate or non-identifier names, so every name generated in inputs() must
// be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, DclDifferential, ::testing::ValuesIn(inputs()),
                         [](const auto& case_info) { return case_info.param.name; });

// Every dictionary and literal mode the library's implode takes: ours is never
// larger, decodes with ours and with the library's explode.
struct Setting {
    // The window is 64 << dictionary_bits bytes: 4 gives 1024, 5 gives 2048, 6 gives 4096.
    unsigned dictionary_bits;
    DclLiterals literals;
};

// For example, {5, coded} becomes "coded_2048".
std::string setting_name(const Setting& setting) {
    return std::string(setting.literals == DclLiterals::coded ? "coded" : "uncoded") + "_" +
           std::to_string(64u << setting.dictionary_bits);
}

class DclEverySetting : public ::testing::TestWithParam<std::tuple<Input, Setting>> {};

TEST_P(DclEverySetting, OursIsNeverLargerAndBothDecodeIt) {
    const auto& [input, setting] = GetParam();
    const auto data = input.make();
    const auto ours = implode(data, setting.dictionary_bits, setting.literals);
    // The library takes the literal mode as an unsigned number and the dictionary as a byte count,
    // not an exponent.
    const auto theirs =
        reference::pk_implode(data, static_cast<unsigned>(setting.literals), 64u << setting.dictionary_bits);
    ASSERT_GE(ours.size(), 2u);
    // The header must echo the chosen setting: byte 0 is the literal mode, byte 1 the exponent.
    EXPECT_EQ(ours[0], static_cast<uint8_t>(setting.literals));
    EXPECT_EQ(ours[1], setting.dictionary_bits);
    EXPECT_LE(ours.size(), theirs.size());
    std::vector<uint8_t> out;
    ASSERT_EQ(explode_buffer(ours, out), DclResult::ok);
    EXPECT_EQ(out, data);
    if (ours.size() > 4) {  // the library refuses streams of 4 bytes or fewer
        const auto library = reference::pk_explode(ours);
        EXPECT_EQ(library.code, 0u);
        EXPECT_EQ(library.out, data);
    }
}

// Combine crosses every input with all six settings, giving names such as "text_20k_uncoded_4096".
INSTANTIATE_TEST_SUITE_P(
    Inputs, DclEverySetting,
    ::testing::Combine(::testing::ValuesIn(inputs()),
                       ::testing::Values(Setting{4, DclLiterals::uncoded}, Setting{5, DclLiterals::uncoded},
                                         Setting{6, DclLiterals::uncoded}, Setting{4, DclLiterals::coded},
                                         Setting{5, DclLiterals::coded}, Setting{6, DclLiterals::coded})),
    [](const auto& case_info) {
        return std::get<0>(case_info.param).name + "_" + setting_name(std::get<1>(case_info.param));
    });

// Every literal mode and dictionary size the library makes decodes with ours.
struct Mode {
    // type is passed to pk_implode as the literal mode. dictionary is in bytes. dict_byte is the
    // header byte the library should write for that size, e.g. 1024 gives 4.
    unsigned type;
    unsigned dictionary;
    uint8_t dict_byte;
};

void PrintTo(const Mode& mode, std::ostream* os) {
    *os << mode.type << "/" << mode.dictionary;
}

class DclModes : public ::testing::TestWithParam<Mode> {};

TEST_P(DclModes, LibraryStreamsOfEveryKindDecode) {
    const Mode mode = GetParam();
    // ASSERT stops at the first failing sample kind, so later kinds are not tried once one fails.
    for (const auto& data :
         {s::text(30000), s::pcx(20000), s::random_bytes(9000), s::samples(12000), s::runs(9000)}) {
        const auto packed = reference::pk_implode(data, mode.type, mode.dictionary);
        ASSERT_GE(packed.size(), 2u);
        ASSERT_EQ(packed[0], mode.type);
        ASSERT_EQ(packed[1], mode.dict_byte);
        std::vector<uint8_t> out;
        ASSERT_EQ(explode_buffer(packed, out), DclResult::ok);
        EXPECT_EQ(out, data);
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, DclModes,
                         ::testing::Values(Mode{reference::BINARY, 1024, 4}, Mode{reference::BINARY, 2048, 5},
                                           Mode{reference::BINARY, 4096, 6}, Mode{reference::ASCII, 1024, 4},
                                           Mode{reference::ASCII, 2048, 5}, Mode{reference::ASCII, 4096, 6}),
                         [](const auto& case_info) {
                             // A nonzero type is the coded (ASCII) mode.
                             return std::string(case_info.param.type ? "coded" : "uncoded") + "_" +
                                    std::to_string(case_info.param.dictionary);
                         });

// Each of the 256 literal codes, alone between known neighbours.
TEST(DclCodedLiterals, EveryLiteralCodeDecodes) {
    std::vector<uint8_t> data;
    // 37 is odd, so b * 37 + round * 101 runs through all 256 byte values in each round. For
    // example, round 0, b = 1 gives 37. Three rounds make 768 bytes, shifted by 101 per round so
    // neighbours differ.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) data.push_back(static_cast<uint8_t>((b * 37 + round * 101) & 0xFF));
    // Literal coding is only used in the ASCII mode, so this stream holds coded literals.
    const auto packed = reference::pk_implode(data, reference::ASCII, 4096);
    std::vector<uint8_t> out;
    ASSERT_EQ(explode_buffer(packed, out), DclResult::ok);
    EXPECT_EQ(out, data);
}

}  // namespace
}  // namespace zo63
