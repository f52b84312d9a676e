#include "bench_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Whole processes, each ended at the first idle moment of its event loop.
// Against a bare QMainWindow for comparison: it sets up no fonts for text.
void StartupToIdle(benchmark::State& state)
{
    runAgainstFloor(
        state, 0, [] { runQuietly({MOLTARA_IDLE}); }, [] { runQuietly({QT_IDLE}); });
}
BENCHMARK(StartupToIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The floor a listing window really has: a QMainWindow with a menu and a text editor.
void StartupToIdleTextFloor(benchmark::State& state)
{
    runAgainstFloor(
        state, 1.2, [] { runQuietly({MOLTARA_IDLE}); }, [] { runQuietly({QT_TEXT_IDLE}); });
}
BENCHMARK(StartupToIdleTextFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same in processor time (user + system, every thread), for comparison:
// a shared machine stretches it less than wall time.
void StartupToIdleTextFloorProcessor(benchmark::State& state)
{
    runProcessesAgainstFloor(state, 0, Clock::Processor, {MOLTARA_IDLE}, {QT_TEXT_IDLE});
}
BENCHMARK(StartupToIdleTextFloorProcessor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

long peakKb(const std::string& output)
{
    const std::size_t at = output.rfind("peak_rss_kb ");
    return at == std::string::npos ? -1 : std::atol(output.c_str() + at + 12);
}

// Peak resident memory in MB of the window holding n listing lines (0: empty),
// beside the bare QMainWindow; the time is not the point here.
void PeakMemory(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> args = {MOLTARA_IDLE};
    const fs::path path = fs::temp_directory_path() / ("moltara-bench-memory-" + std::to_string(n) + ".txt");
    if (n > 0) {
        std::ofstream(path, std::ios::binary) << listingFileText(goodListingLines(n));
        args.push_back(path.string());
    }
    long window = -1, floor = -1;
    for (auto _ : state) {
        window = peakKb(runForOutput(args));
        floor = peakKb(runForOutput({QT_IDLE}));
    }
    fs::remove(path);
    if (window < 0 || floor < 0) {
        state.SkipWithError("a launcher did not report its peak memory");
        return;
    }
    state.counters["window_mb"] = static_cast<double>(window) / 1024;
    state.counters["bare_qt_mb"] = static_cast<double>(floor) / 1024;
    state.counters["ratio"] = static_cast<double>(window) / static_cast<double>(floor);
}
BENCHMARK(PeakMemory)->Arg(0)->Arg(6553)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return runBenchmarks(argc, argv);
}
