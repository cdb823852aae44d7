// SIGINT and SIGTERM end a run as closing the window does: the machine sees
// the stop flag at its next poll, the orderly shutdown runs, the code is 0 and
// the files the run writes (here the WAV of the sound) appear whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content/archive_fixture.h"
#include "platform/machine.h"
#include "platform/virtual_frontend.h"

namespace zo63::testing {
namespace {

const std::filesystem::path ZO63 = std::filesystem::path(ZO63_BINARY_DIR) / "src/app/zo63";

TEST(StopFlag, ActsAsAClosedWindowAtTheNextRetrace) {
    volatile std::sig_atomic_t flag = 0;
    VirtualFrontend frontend;
    MachineOptions options;
    options.stop_flag = &flag;
    Machine machine(frontend, options);
    int handler_runs = 0;
    machine.set_quit_handler([&] { ++handler_runs; });
    machine.wait_retrace();
    EXPECT_FALSE(machine.quit_requested());
    flag = 1;
    try {
        machine.wait_retrace();
        ADD_FAILURE() << "the run went on after the stop flag";
    } catch (const ProcessEnd& end) {
        EXPECT_EQ(end.code, 0);
    }
    EXPECT_TRUE(machine.quit_requested());
    EXPECT_EQ(handler_runs, 1);
}

// Starts the headless program on `script` in `dir`; standard output goes to
// dir/.stdout. Returns the child's pid.
pid_t start_zo63(const TempDir& dir, const std::string& script) {
    write_file(dir / "run.txt", std::vector<uint8_t>(script.begin(), script.end()));
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    const int out = open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDWR);
    if (out < 0 || null < 0) _exit(126);
    dup2(null, 0);
    dup2(out, 1);
    dup2(null, 2);
    execl(ZO63.c_str(), "zo63", "--no-mouse", "--script", "run.txt", "--wav", "out.wav",
          static_cast<char*>(nullptr));
    _exit(127);
}

// Waits (a bounded number of times) until the program has written a state line.
bool wait_for_state_line(const TempDir& dir) {
    for (int tries = 0; tries < 600; ++tries) {
        const auto out = read_file(dir / ".stdout");
        if (out && std::string(out->begin(), out->end()).find("\"frame\"") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

uint32_t le32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsTheRunInOrderWithCodeZero) {
    ASSERT_TRUE(std::filesystem::exists(ZO63)) << ZO63;
    TempDir dir;
    const pid_t pid = start_zo63(dir, "wait 100\nstate\nwait 100000000\n");
    ASSERT_GT(pid, 0);
    const bool running = wait_for_state_line(dir);
    kill(pid, running ? GetParam() : SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(running) << "no state line from the program";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The WAV is finished only after the orderly end: whole, its sizes filled in.
    const auto wav = read_file(dir / "out.wav");
    ASSERT_TRUE(wav);
    ASSERT_GE(wav->size(), 44u);
    EXPECT_EQ(le32(*wav, 4), wav->size() - 8);
    EXPECT_EQ(le32(*wav, 40), wav->size() - 44);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav.part"));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGINT, SIGTERM), [](const auto& case_info) {
    return std::string(case_info.param == SIGINT ? "Int" : "Term");
});

}  // namespace
}  // namespace zo63::testing
