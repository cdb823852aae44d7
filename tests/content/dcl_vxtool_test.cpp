// vxtool implode / explode run as a user runs them.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/dcl.h"
#include "content/dcl_samples.h"

namespace zo63 {
namespace {

namespace fs = std::filesystem;

const fs::path VXTOOL = fs::path(ZO63_BINARY_DIR) / "tools/vxtool/vxtool";

std::string slurp(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string as_string(const std::vector<uint8_t>& v) {
    return {v.begin(), v.end()};
}

class VxtoolCodec : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(VXTOOL)) << VXTOOL;
        dir = fs::temp_directory_path() / ("vxtool_codec_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a shell command line in the test directory; returns the exit code.
    int run(const std::string& args) {
        const std::string command =
            "cd '" + dir.string() + "' && timeout 60 '" + VXTOOL.string() + "' " + args + " 2>err.txt";
        const int status = std::system(command.c_str());
        return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() { return slurp(dir / "err.txt"); }

    fs::path dir;
};

TEST_F(VxtoolCodec, ImplodeThenExplodeGivesTheFileBack) {
    const std::string data = as_string(dcl_samples::text(50000));
    put(dir / "a.txt", data);
    ASSERT_EQ(run("implode a.txt a.dcl"), 0) << err();
    EXPECT_EQ(slurp(dir / "a.dcl"), as_string(implode(dcl_samples::text(50000))));
    ASSERT_EQ(run("explode a.dcl b.txt"), 0) << err();
    EXPECT_EQ(slurp(dir / "b.txt"), data);
    EXPECT_EQ(err(), "");
}

TEST_F(VxtoolCodec, DashMeansStandardInputAndOutput) {
    const std::string data = as_string(dcl_samples::pcx(30000));
    put(dir / "a.pcx", data);
    ASSERT_EQ(run("implode - - <a.pcx | '" + VXTOOL.string() + "' explode - - >b.pcx"), 0) << err();
    EXPECT_EQ(slurp(dir / "b.pcx"), data);
}

TEST_F(VxtoolCodec, ABrokenStreamFailsAndLeavesTheOutputAlone) {
    const auto packed = implode(dcl_samples::text(20000));
    put(dir / "cut.dcl", as_string(std::vector<uint8_t>(packed.begin(), packed.begin() + 3000)));
    put(dir / "old.txt", "earlier contents");
    EXPECT_NE(run("explode cut.dcl new.txt"), 0);
    EXPECT_NE(err().find("vxtool explode: cut.dcl: the stream broke off after "), std::string::npos) << err();
    EXPECT_NE(err().find("(result 4)"), std::string::npos) << err();
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
    EXPECT_NE(run("explode cut.dcl old.txt"), 0);
    EXPECT_EQ(slurp(dir / "old.txt"), "earlier contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);  // no temporary left
}

TEST_F(VxtoolCodec, BadHeaderAndMissingInputAreReported) {
    put(dir / "bad.dcl", std::string("\x00\x09\x01\xff\x00\x00", 6));
    EXPECT_NE(run("explode bad.dcl out"), 0);
    EXPECT_NE(err().find("dictionary"), std::string::npos) << err();
    EXPECT_NE(err().find("(result 1)"), std::string::npos) << err();
    EXPECT_NE(run("implode missing.txt out"), 0);
    EXPECT_NE(err().find("vxtool implode: cannot open missing.txt"), std::string::npos) << err();
    EXPECT_FALSE(fs::exists(dir / "out"));
}

// A stream decoding to more than --max-size bytes fails with a clear message
// and leaves neither the output nor a temporary behind; at the limit it passes.
TEST_F(VxtoolCodec, MaxSizeStopsALongerOutputAndWritesNothing) {
    put(dir / "z.dcl", as_string(implode(std::vector<uint8_t>(100000, 0))));
    EXPECT_NE(run("explode --max-size 99999 z.dcl z.bin"), 0);
    EXPECT_NE(err().find("vxtool explode: z.dcl: the output passes the limit of 99999 bytes (--max-size)"),
              std::string::npos)
        << err();
    EXPECT_FALSE(fs::exists(dir / "z.bin"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // z.dcl, err.txt
    ASSERT_EQ(run("explode --max-size 100000 z.dcl z.bin"), 0) << err();
    EXPECT_EQ(fs::file_size(dir / "z.bin"), 100000u);
    put(dir / "big.bin", std::string(5000, 'x'));
    EXPECT_NE(run("implode --max-size 4999 big.bin big.dcl"), 0);
    EXPECT_NE(err().find("the input passes the limit of 4999 bytes"), std::string::npos) << err();
    EXPECT_FALSE(fs::exists(dir / "big.dcl"));
}

// An endless input ends at once: a device named as input is refused before
// it is read, and endless zeros on standard input fail on the stream header.
// `timeout` turns a hang into exit code 124, which fails the test.
TEST_F(VxtoolCodec, EndlessInputsAreRefusedAtOnce) {
    EXPECT_EQ(run("explode /dev/zero out.bin"), 1);
    EXPECT_NE(err().find("vxtool explode: /dev/zero is a device, not a file"), std::string::npos) << err();
    EXPECT_EQ(run("implode /dev/zero out.dcl"), 1);
    EXPECT_NE(err().find("vxtool implode: /dev/zero is a device"), std::string::npos) << err();
    EXPECT_EQ(run("explode - out.bin </dev/zero"), 1);
    EXPECT_NE(err().find("(result 1)"), std::string::npos) << err();
    EXPECT_EQ(run("explode . out.bin"), 1);
    EXPECT_NE(err().find(". is a folder"), std::string::npos) << err();
    EXPECT_FALSE(fs::exists(dir / "out.bin"));
    EXPECT_FALSE(fs::exists(dir / "out.dcl"));
}

// Endless zeros piped into implode stop at the input limit.
TEST_F(VxtoolCodec, EndlessStandardInputStopsAtTheLimit) {
    EXPECT_EQ(run("implode --max-size 3000000 - out.dcl </dev/zero"), 1);
    EXPECT_NE(err().find("standard input: the input passes the limit of 3000000 bytes"), std::string::npos)
        << err();
    EXPECT_FALSE(fs::exists(dir / "out.dcl"));
}

// Files across several parse blocks and output chunks come back whole, and
// the streamed stream equals the one made in memory.
TEST_F(VxtoolCodec, LongFilesStreamBothWays) {
    auto data = dcl_samples::pcx(400000, 3);
    const auto text = dcl_samples::text(300000, 4);
    data.insert(data.end(), text.begin(), text.end());
    put(dir / "a.bin", as_string(data));
    ASSERT_EQ(run("implode - - <a.bin >a.dcl"), 0) << err();
    EXPECT_EQ(slurp(dir / "a.dcl"), as_string(implode(data)));
    ASSERT_EQ(run("explode a.dcl b.bin"), 0) << err();
    EXPECT_EQ(slurp(dir / "b.bin"), as_string(data));
}

}  // namespace
}  // namespace zo63
