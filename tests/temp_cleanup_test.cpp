#include "file_write.h"
#include "temp_cleanup.h"
#include "temp_file.h"
#include "temp_dir_test_base.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each signal, with a temporary file named from the start (as where the
// file system refuses unnamed ones) and with an unnamed one.
class TempCleanup : public InTempDir<::testing::TestWithParam<std::tuple<int, bool>>> {};

// A signal between the temporary file and its rename: the file goes with the process.
TEST_P(TempCleanup, ASignalDuringAWriteRemovesTheTemporaryFile)
{
    const auto [signal, named] = GetParam();
    const std::string target = (dir / "big.txt").string();
    const pid_t child = ::fork();
    if (child == 0) {
        setNamedTempsOnly(named);
        std::string reason;
        StagedWrite staged;
        const std::string bytes(1 << 20, 'x');
        if (!stageWrite(target, bytes, staged, reason) || staged.temp.empty() != !named
            || (staged.tempFd >= 0) == named)
            ::_exit(3);
        ::kill(::getpid(), signal);
        ::_exit(4); // not reached: the signal ends the child
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 0) << "the temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Signals, TempCleanup,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGINT, SIGHUP), ::testing::Bool()),
                         [](const auto& info) {
                             const int signal = std::get<0>(info.param);
                             return std::string(signal == SIGTERM      ? "Term"
                                                    : signal == SIGINT ? "Int"
                                                                       : "Hup")
                                 + (std::get<1>(info.param) ? "Named" : "Unnamed");
                         });

class KilledWrite : public InTempDir<> {};

// No handler runs for SIGKILL: only a file without a name goes with the
// process. The writer kills itself halfway through a large streamed file,
// over an old file and as a new one.
TEST_F(KilledWrite, AKillMidwayLeavesNothingButTheOldFile)
{
    for (const bool old : {false, true}) {
        const fs::path target = dir / "big.wav";
        if (old)
            std::ofstream(target) << "old";
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string piece(1 << 16, 's');
            std::string reason;
            writeFileAtomicallyFrom(
                target.string(),
                [&](const ChunkWriter& put) {
                    for (int k = 0; k < 64; ++k) {
                        if (k == 32)
                            ::raise(SIGKILL);
                        if (!put(piece))
                            return false;
                    }
                    return true;
                },
                reason);
            ::_exit(3); // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, old ? std::vector<std::string>{"big.wav"} : std::vector<std::string>{}) << old;
        if (old) {
            EXPECT_EQ(fs::file_size(target), 3u);
        }
        fs::remove(target);
    }
}

TEST(TempCleanupHandler, AProgramsOwnHandlerIsLeftAlone)
{
    // The handlers are put in place once a process: ctest runs each test in
    // a process of its own, a run of the whole program may have done it already.
    struct sigaction before {};
    ::sigaction(SIGINT, nullptr, &before);
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN)
        GTEST_SKIP() << "the handlers were put in place by an earlier test of this process";
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGINT at its default shows that the handlers were put in place in
        // this child, not before the fork.
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_IGN);
        const int slot = rememberTempFile("/nonexistent/x");
        forgetTempFile(slot);
        struct sigaction now {};
        ::sigaction(SIGTERM, nullptr, &now);
        struct sigaction interrupt {};
        ::sigaction(SIGINT, nullptr, &interrupt);
        ::_exit(interrupt.sa_handler == SIG_DFL ? 2 : now.sa_handler == SIG_IGN ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Reads the umask without changing it.
std::string umaskLine()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return "";
    char line[256];
    std::string found;
    while (std::fgets(line, sizeof line, status))
        if (std::string(line).rfind("Umask:", 0) == 0)
            found = line;
    std::fclose(status);
    return found;
}

// A second thread (page recognition, say) never sees the umask changed by a write.
TEST(FileWriteThreads, TheUmaskIsNeverChanged)
{
    const std::string before = umaskLine();
    if (before.empty())
        GTEST_SKIP() << "no Umask line in /proc/self/status";
    char pattern[] = "/tmp/moltara-umask-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    std::atomic<bool> done{false};
    std::atomic<int> changed{0};
    std::thread watcher([&] {
        while (!done)
            changed += umaskLine() != before ? 1 : 0;
    });
    for (int k = 0; k < 1000; ++k) {
        const fs::path file = dir / std::to_string(k);
        std::string reason;
        EXPECT_TRUE(writeFileAtomically(file.string(), "x", reason)) << reason;
        fs::remove(file);
    }
    done = true;
    watcher.join();
    fs::remove_all(dir);
    EXPECT_EQ(changed, 0);
}

} // namespace
