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

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string as_string(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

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
        const std::string command = "cd '" + dir.string() + "' && '" + VXTOOL.string() + "' " + args + " 2>err.txt";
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

}  // namespace
}  // namespace zo63
