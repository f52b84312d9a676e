#include "bench_support.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// 200 listing files of 6553 lines each (32 MB), the same command lines for moltara-check -q and wc -l.
struct TwoHundredListings {
    fs::path dir = fs::temp_directory_path() / "moltara-bench-listings";
    std::vector<std::string> checker = {MOLTARA_CHECK, "-q"};
    std::vector<std::string> wc = {"wc", "-l"};
    std::size_t largestFile = 0;

    TwoHundredListings()
    {
        fs::create_directories(dir);
        const std::string text = listingFileText(goodListingLines(6553));
        largestFile = text.size();
        for (int k = 0; k < 200; ++k) {
            const fs::path file = dir / ("listing" + std::to_string(k) + ".txt");
            std::ofstream(file, std::ios::binary) << text;
            checker.push_back(file.string());
            wc.push_back(file.string());
        }
    }
    ~TwoHundredListings() { fs::remove_all(dir); }
};

void checkerAgainstWc(benchmark::State& state, Clock clock)
{
    const TwoHundredListings listings;
    if (runProcessesAgainstFloor(state, 2.0, clock, listings.checker, listings.wc) != 0)
        state.SkipWithError("moltara-check did not pass the listings");
}

void CheckerOver200Listings(benchmark::State& state)
{
    checkerAgainstWc(state, Clock::Wall);
}
BENCHMARK(CheckerOver200Listings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Processor time (user + system) of each child: a busy machine stretches wall time, not this.
void CheckerOver200ListingsProcessor(benchmark::State& state)
{
    checkerAgainstWc(state, Clock::Processor);
}
BENCHMARK(CheckerOver200ListingsProcessor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Peak resident memory of moltara-check over the 200 listings, against the
// largest file plus 8 MB: the files are read one at a time into one buffer.
void CheckerPeakMemory(benchmark::State& state)
{
    const TwoHundredListings listings;
    ProcessCost cost;
    for (auto _ : state)
        cost = runMeasured(listings.checker);
    if (cost.status != 0) {
        state.SkipWithError("moltara-check did not pass the listings");
        return;
    }
    const double allowedKb = static_cast<double>(listings.largestFile) / 1024 + 8 * 1024;
    state.counters["subject_mb"] = static_cast<double>(cost.peakKb) / 1024;
    state.counters["floor_mb"] = allowedKb / 1024;
    state.counters["ratio"] = static_cast<double>(cost.peakKb) / allowedKb;
    state.counters["goal"] = 1.0;
}
BENCHMARK(CheckerPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak resident memory of moltara-check --all over a file of bad lines, which
// the report follows line for line, against the file plus 16 MB: the report is
// written as the check goes, and the lines are found a chunk at a time.
void checkerAllPeakMemory(benchmark::State& state, const std::string& json, int lines, bool numbered)
{
    const fs::path file = fs::temp_directory_path() / "moltara-bench-bad-lines.txt";
    {
        std::ofstream out(file, std::ios::binary);
        for (int n = 1; n <= lines; ++n)
            out << (numbered ? std::to_string(n) + " 00000000000000000000 1\n" : std::string("x\n"));
    }
    const double fileKb = static_cast<double>(fs::file_size(file)) / 1024;
    std::vector<std::string> args = {MOLTARA_CHECK, "--all", file.string()};
    if (!json.empty())
        args.insert(args.begin() + 1, json);
    ProcessCost cost;
    for (auto _ : state)
        cost = runMeasured(args);
    fs::remove(file);
    if (cost.status != 1 << 8) {
        state.SkipWithError("moltara-check did not report the bad lines");
        return;
    }
    const double allowedKb = fileKb + 16 * 1024;
    state.counters["subject_mb"] = static_cast<double>(cost.peakKb) / 1024;
    state.counters["floor_mb"] = allowedKb / 1024;
    state.counters["ratio"] = static_cast<double>(cost.peakKb) / allowedKb;
    state.counters["goal"] = 1.0;
    state.counters["seconds"] = cost.wallSeconds;
}

void CheckerAllOverAMillionBadLines(benchmark::State& state)
{
    checkerAllPeakMemory(state, "", 1'000'000, true);
}
BENCHMARK(CheckerAllOverAMillionBadLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void CheckerAllJsonOverAMillionBadLines(benchmark::State& state)
{
    checkerAllPeakMemory(state, "--json", 1'000'000, true);
}
BENCHMARK(CheckerAllJsonOverAMillionBadLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void CheckerAllOverTenMillionShortLines(benchmark::State& state)
{
    checkerAllPeakMemory(state, "", 10'000'000, false);
}
BENCHMARK(CheckerAllOverTenMillionShortLines)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// One magazine page (the listing among prose, a caption and a loader, or in
// two columns) against Tesseract's own command reading it as one block, in
// processor time: finding the listing may cost one more reading of its area.
// Tesseract runs one thread, as moltara-check's engines do.
void magazinePage(benchmark::State& state, const char* page)
{
    const std::string path = std::string(MOLTARA_OCR_FIXTURES) + "/" + page;
    const int status = runProcessesAgainstFloor(state, 2.0, Clock::Processor, {MOLTARA_CHECK, "-q", path},
                                                {"env", "OMP_THREAD_LIMIT=1", "tesseract", path, "-", "--psm", "6"});
    // 1: a misread line flagged (one of the two-column page is); 2 would be a page not read.
    if (status != 0 && status != 1 << 8)
        state.SkipWithError("moltara-check could not read the page");
}

void MagazinePageProcessor(benchmark::State& state)
{
    magazinePage(state, "magazine.png");
}
BENCHMARK(MagazinePageProcessor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void TwoColumnPageProcessor(benchmark::State& state)
{
    magazinePage(state, "two-columns.png");
}
BENCHMARK(TwoColumnPageProcessor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
