#include "bench_support.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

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
BENCHMARK(CheckerOver200Listings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
