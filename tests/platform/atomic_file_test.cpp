// Every writer of the project goes through AtomicFile: a link planted at any
// name it may use is never written through, the mode follows the umask for a
// new file and is kept for a replaced one, a folder in the way is refused and
// said so, and temporaries of a killed run are cleared away.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

#include "packer/pack_error.h"
#include "packer/sources.h"
#include "platform/dos_files.h"
#include "platform/headless/headless_audio.h"
#include "platform/png_frame.h"

namespace zo63 {
namespace {

namespace fs = std::filesystem;

// A folder under the system temp path with a random name, removed with everything in it when the
// object is destroyed.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("zo63_atomic_" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Sets the umask for one test and puts the old one back.
class UmaskScope {
public:
    // umask returns the previous mask, which the destructor restores so later tests see the usual
    // mask.
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }

private:
    mode_t old_;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat, so for a link it reports the link itself; masks to the permission bits 07777.
mode_t mode_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Runs the command through the shell and returns the raw status; 0 means success.
int run(const std::string& command) {
    return std::system(command.c_str());
}

const fs::path BUILD = ZO63_BINARY_DIR;
// Two console font files handed to zo63_fontgen as input arguments.
const std::string FONTS =
    "/usr/share/consolefonts/default8x16.psf.gz /usr/share/consolefonts/Uni2-VGA16.psf.gz";

// One writer: writes the file at `target` (in `dir`); the reason in *error on failure.
struct Writer {
    std::string name;
    // Names the old writers used for their temporaries, each a trap to plant a link at.
    std::vector<std::string> old_temporaries;
    // Returns true on success; on failure stores the reason in *error.
    std::function<bool(const fs::path& target, std::string* error)> write;
};

// Lets gtest print a writer parameter by its name.
void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

// A 4 × 2 frame with all 8 pixels set to one colour.
Frame small_frame() {
    Frame frame;
    frame.width = 4;
    frame.height = 2;
    frame.pixels.assign(8, 0x123456);
    return frame;
}

// Seven writers: each writes something at the target path through its own code path, so every test
// below runs once per writer.
std::vector<Writer> writers() {
    return {
        {"AtomicFile",
         {},
         [](const fs::path& target, std::string* error) {
             const uint8_t bytes[] = {1, 2, 3};
             return write_file_atomically(target, bytes, error);
         }},
        {"DosFiles",
         {},
         [](const fs::path& target, std::string* error) {
             DosFiles files(target.parent_path());
             const auto handle = files.create(target.filename().string());
             const uint8_t bytes[] = {'C', 'F', 'G'};
             // Success needs a handle, all 3 bytes taken and a close that commits.
             const bool ok = handle && files.write(*handle, bytes, 3) == 3 && files.close(*handle);
             if (!ok) *error = files.last_error();
             return ok;
         }},
        {"PngFrame",
         {".partial"},
         [](const fs::path& target, std::string* error) { return write_png(target, small_frame(), error); }},
        {"Wav",
         {".part"},
         [](const fs::path& target, std::string* error) {
             HeadlessAudio audio;
             // finish runs only when open_wav succeeds.
             return audio.open_wav(target, error) && audio.finish(error);
         }},
        {"PackerOutput",
         {".tmp"},
         [](const fs::path& target, std::string* error) {
             // A PackError becomes the error text so the packer fits the writer's bool-and-reason
             // shape.
             try {
                 return write_file_if_changed(target, {'p', 'a', 'c', 'k'});
             } catch (const PackError& e) {
                 *error = e.what();
                 return false;
             }
         }},
        {"VxtoolAttach",
         {".attach", ".attach.tmp"},
         [](const fs::path& target, std::string* error) {
             // attach extends an existing program: make one where the name is free.
             if (fs::symlink_status(target).type() == fs::file_type::not_found) put_text(target, "PROGRAM");
             // The archive to attach lives beside the target and is removed after the run.
             const fs::path archive = target.parent_path() / "archive.bin";
             put_text(archive, "ARCHIVE");
             const std::string vxtool = (BUILD / "tools/vxtool/vxtool").string();
             const fs::path log = target.parent_path() / "attach.log";
             // Paths are single-quoted for the shell; stderr goes to a log whose text becomes the
             // error.
             const bool ok = run("'" + vxtool + "' attach '" + target.string() + "' '" + archive.string() +
                                 "' 2>'" + log.string() + "'") == 0;
             *error = read_text(log);
             fs::remove(archive);
             fs::remove(log);
             return ok;
         }},
        {"Fontgen",
         {".tmp"},
         [](const fs::path& target, std::string* error) {
             const std::string fontgen = (BUILD / "tools/fontgen/zo63_fontgen").string();
             const fs::path log = target.parent_path() / "fontgen.log";
             const bool ok = run("'" + fontgen + "' " + FONTS + " '" + target.string() + "' 2>'" +
                                 log.string() + "'") == 0;
             *error = read_text(log);
             fs::remove(log);
             return ok;
         }},
    };
}

class EveryWriter : public ::testing::TestWithParam<Writer> {
protected:
    // A member, so each test gets a fresh folder that is removed when the test ends.
    TempDir dir;
    fs::path target() const { return dir.path() / "OUT.BIN"; }
    // A file outside the folder that planted links point to; it must stay as it was.
    fs::path victim() const { return dir.path() / "victim" / "precious.txt"; }
    void SetUp() override {
        fs::create_directories(victim().parent_path());
        put_text(victim(), "precious");
    }
    void expect_victim_untouched() const {
        EXPECT_EQ(read_text(victim()), "precious");
        EXPECT_EQ(mode_of(victim()), 0644u);
    }
    // No temporary of the target is left in the folder.
    void expect_no_temporaries() const {
        // Any folder entry whose name starts with the target's temporary prefix counts as a
        // left-over temporary.
        const std::string prefix = temporary_prefix(target().filename().string());
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().filename().string().rfind(prefix, 0), 0u) << entry.path();
    }
};

TEST_P(EveryWriter, LinksAtEveryNameAreReplacedNeverFollowed) {
    // With umask 022 and the victim set to 0644, expect_victim_untouched can check the victim's
    // mode did not change.
    UmaskScope mask(022);
    fs::permissions(victim(), fs::perms(0644));
    // Links to the victim sit at the target, at each old temporary name and at a name in the
    // temporaries' pattern.
    fs::create_symlink(victim(), target());
    for (const std::string& suffix : GetParam().old_temporaries)
        fs::create_symlink(victim(), target().string() + suffix);
    // A link at a name of the temporaries' own pattern, as if planted or left behind.
    const fs::path stale = dir.path() / (temporary_prefix("OUT.BIN") + "AAAAAA");
    fs::create_symlink(victim(), stale);
    std::string error;
    ASSERT_TRUE(GetParam().write(target(), &error)) << error;
    // symlink_status does not follow links, so this proves the link was replaced by a regular
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target())));
    EXPECT_NE(read_text(target()), "precious");
    // The stale link matching the temporary pattern must be removed, not written through.
    EXPECT_FALSE(fs::exists(fs::symlink_status(stale)));
    expect_victim_untouched();
    expect_no_temporaries();
}

TEST_P(EveryWriter, NewFileFollowsTheUmask) {
    // Each umask against the mode a new file should get: 077 → 0600, 022 → 0644, 002 → 0664.
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{077, 0600}, {022, 0644}, {002, 0664}}) {
        UmaskScope scope(mask);
        // Removes the previous iteration's file so each write creates a new one.
        fs::remove(target());
        std::string error;
        ASSERT_TRUE(GetParam().write(target(), &error)) << error;
        // vxtool attach writes an executable: it keeps the x bits of the file it extends.
        EXPECT_EQ(mode_of(target()) & 0666, mode) << "umask " << std::oct << mask;
    }
}

TEST_P(EveryWriter, ReplacedFileKeepsItsMode) {
    UmaskScope mask(022);
    put_text(target(), "old");
    // 0600 differs from the 0644 that umask 022 would give a new file, so keeping it shows the old
    // mode was carried over.
    fs::permissions(target(), fs::perms(0600));
    std::string error;
    ASSERT_TRUE(GetParam().write(target(), &error)) << error;
    EXPECT_NE(read_text(target()), "old");
    EXPECT_EQ(mode_of(target()), 0600u);
}

TEST_P(EveryWriter, FolderInTheWayIsReportedAndKept) {
    // A non-empty folder at the target name must make the write fail, keeping the folder and its
    // contents.
    fs::create_directories(target() / "inside");
    std::string error;
    EXPECT_FALSE(GetParam().write(target(), &error));
    EXPECT_NE(error.find("a folder named OUT.BIN is in the way"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(target() / "inside"));
    expect_no_temporaries();
}

TEST_P(EveryWriter, TemporaryOfAKilledRunIsRemoved) {
    // A file with the temporary prefix, as a killed run would leave it; a successful write must
    // clear it.
    const fs::path left = dir.path() / (temporary_prefix("OUT.BIN") + "x1Y2z3");
    put_text(left, "half");
    std::string error;
    ASSERT_TRUE(GetParam().write(target(), &error)) << error;
    EXPECT_FALSE(fs::exists(left));
    expect_no_temporaries();
}

INSTANTIATE_TEST_SUITE_P(Writers, EveryWriter, ::testing::ValuesIn(writers()),
                         [](const auto& case_info) { return case_info.param.name; });

TEST(AtomicFile, FailedWriteLeavesTheOldFile) {
    TempDir dir;
    const fs::path target = dir.path() / "KEEP.TXT";
    put_text(target, "old");
    AtomicFile file;
    // open, write, fail and commit in that order: fail records the reason, and commit then returns
    // false without replacing the target.
    ASSERT_TRUE(file.open(target));
    EXPECT_TRUE(file.write("new", 3));
    file.fail("the disk is full");
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.error(), "the disk is full");
    EXPECT_EQ(read_text(target), "old");
    // Only KEEP.TXT remains, so the temporary was removed too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AbandonedFileLeavesNothing) {
    TempDir dir;
    {
        AtomicFile file;
        ASSERT_TRUE(file.open(dir.path() / "GONE.TXT"));
        // The file goes out of scope without commit, which must discard the temporary.
        file.write("x", 1);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(AtomicFile, ReasonsAreShortAndHuman) {
    const fs::path target = "/some/where/ZO63_000.PNG";
    // write_error_text turns an errno into a short reason; the EISDIR text names the target's file
    // name.
    EXPECT_EQ(write_error_text(ENOSPC, target), "the disk is full");
    EXPECT_EQ(write_error_text(EACCES, target), "permission denied");
    EXPECT_EQ(write_error_text(EISDIR, target), "a folder named ZO63_000.PNG is in the way");
    EXPECT_EQ(write_error_text(ENOENT, target), "the folder does not exist");
}

TEST(AtomicFile, ReadOnlyFolderSaysPermissionDenied) {
    // Root ignores folder permissions, so the refusal cannot be produced.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    TempDir dir;
    // A 0555 folder refuses new entries, so creating the temporary fails with permission denied.
    fs::permissions(dir.path(), fs::perms(0555));
    std::string error;
    const uint8_t byte = 1;
    EXPECT_FALSE(write_file_atomically(dir.path() / "NO.TXT", {&byte, 1}, &error));
    EXPECT_EQ(error, "permission denied");
    // Restores write permission so TempDir can remove the folder.
    fs::permissions(dir.path(), fs::perms(0755));
}

}  // namespace
}  // namespace zo63
