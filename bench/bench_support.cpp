/*
 * Makes the listing text that the benchmarks feed to programs, and runs those programs as child
 * processes to get their wait status, cost or output. Every run goes through one helper that
 * spawns the child and waits for it before returning, so a subject and its floor do not overlap. A
 * comparison sums the cost of both over the iterations and hands the totals to reportAgainstFloor.
 */
#include "bench_support.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::vector<std::string> goodListingLines(int n)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(n));
    char text[64];
    for (int i = 1; i <= n; ++i) {
        const unsigned b = static_cast<unsigned>(i) & 0xFF;
        std::snprintf(text, sizeof text, "%d %02X%02X%02X%02X%02X%02X%02X%02X%02X%02X %u", i, b, b, b, b, b, b, b, b, b,
                      b, 10 * b);
        lines.emplace_back(text);
    }
    return lines;
}

std::string listingFileText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

namespace {

// Runs args with standard output sent to outFd; the wait status, -1 when it
// could not start. usage, when given, gets the child's own resource use.
int runWithOutput(std::vector<std::string>& args, int outFd, rusage* usage = nullptr)
{
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must stay unchanged until the child is
    // spawned; the list has to end in a null pointer.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd < 0)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    pid_t pid = 0;
    // Stays -1 when the spawn fails; a child that exits with code 1 gives 1 << 8, which is 256.
    int status = -1;
    rusage ignored{};
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        wait4(pid, &status, 0, usage ? usage : &ignored);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

} // namespace

int runQuietly(std::vector<std::string> args)
{
    return runWithOutput(args, -1);
}

ProcessCost runMeasured(std::vector<std::string> args)
{
    ProcessCost cost;
    rusage usage{};
    cost.wallSeconds = secondsOf([&] { cost.status = runWithOutput(args, -1, &usage); });
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    cost.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // Linux counts ru_maxrss in kilobytes.
    cost.peakKb = usage.ru_maxrss;
    return cost;
}

int runProcessesAgainstFloor(benchmark::State& state, double goal, Clock clock, const std::vector<std::string>& subject,
                             const std::vector<std::string>& floor)
{
    const auto timeOf = [clock](const ProcessCost& cost) {
        return clock == Clock::Wall ? cost.wallSeconds : cost.processorSeconds;
    };
    Pair total;
    int status = -1;
    for (auto _ : state) {
        total.floorSeconds += timeOf(runMeasured(floor));
        const ProcessCost cost = runMeasured(subject);
        status = cost.status;
        total.subjectSeconds += timeOf(cost);
        state.SetIterationTime(timeOf(cost));
    }
    reportAgainstFloor(state, total, goal);
    return status;
}

std::string runForOutput(std::vector<std::string> args)
{
    std::FILE* out = std::tmpfile();
    if (!out)
        return {};
    const int status = runWithOutput(args, fileno(out));
    std::string text;
    // The child wrote through a duplicate of this descriptor, which shares its file offset, so
    // without the rewind reading would start at the end of the output.
    std::rewind(out);
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out)) > 0;)
        text.append(chunk, got);
    std::fclose(out);
    return status == 0 ? text : std::string();
}
