#include "bench_support.h"

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs a program with its output thrown away and waits for it.
int runQuietly(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

void CheckerOver200Listings(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / "moltara-bench-listings";
    fs::create_directories(dir);
    const std::string text = listingFileText(goodListingLines(6553));
    std::vector<std::string> checker = {MOLTARA_CHECK, "-q"};
    std::vector<std::string> wc = {"wc", "-l"};
    for (int k = 0; k < 200; ++k) {
        const fs::path file = dir / ("listing" + std::to_string(k) + ".txt");
        std::ofstream(file, std::ios::binary) << text;
        checker.push_back(file.string());
        wc.push_back(file.string());
    }
    int checkerStatus = 0;
    runAgainstFloor(
        state, 3.0, [&] { checkerStatus = runQuietly(checker); }, [&] { runQuietly(wc); });
    if (checkerStatus != 0)
        state.SkipWithError("moltara-check did not pass the listings");
    fs::remove_all(dir);
}
BENCHMARK(CheckerOver200Listings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
