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

// Twelve scanned pages: moltara-check with an engine on every processor
// against Tesseract's own command run on each page one after another.
void TwelvePagesInParallel(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / "moltara-bench-pages";
    fs::create_directories(dir);
    std::vector<std::string> checker = {MOLTARA_CHECK, "-q", "--all"};
    std::vector<std::string> pages;
    for (int k = 0; k < 12; ++k) {
        const char* source = k % 2 == 0 ? MOLTARA_OCR_FIXTURES "/page.png" : MOLTARA_OCR_FIXTURES "/worn.jpg";
        const fs::path page = dir / ("page" + std::to_string(k) + fs::path(source).extension().string());
        fs::copy_file(source, page, fs::copy_options::overwrite_existing);
        checker.push_back(page.string());
        pages.push_back(page.string());
    }
    int checkerStatus = 0;
    int floorStatus = 0;
    runAgainstFloor(
        state, 0.6, [&] { checkerStatus = runQuietly(checker); },
        [&] {
            for (const std::string& page : pages)
                floorStatus |= runQuietly({"tesseract", page, "-", "--psm", "6"});
        });
    // 1: some lines of the worn page stay bad; 2 would be a page not read.
    if (checkerStatus != 0 && checkerStatus != 1 << 8)
        state.SkipWithError("moltara-check could not read the pages");
    if (floorStatus != 0)
        state.SkipWithError("the tesseract command failed (Debian package tesseract-ocr)");
    fs::remove_all(dir);
}
BENCHMARK(TwelvePagesInParallel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
