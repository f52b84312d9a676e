#include "autocheck.h"
#include "bench_support.h"
#include "build_image.h"
#include "code_buffer.h"
#include "file_layer.h"
#include "image_writers.h"
#include "line_repair.h"
#include "listing_check.h"
#include "listing_file.h"
#include "tiff_pages.h"

#include <cstring>
#include <numeric>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

void CoreAutocheck6553(benchmark::State& state)
{
    const std::vector<std::string> lines = goodListingLines(6553);
    const std::string text = listingFileText(lines);
    // The line checks of one pass, without a window: the lines as views into
    // the file's bytes, as moltara-check reads them.
    std::vector<std::string_view> views;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        views.emplace_back(text.data() + at, end - at);
        at = end + 2;
    }
    const ListingOptions options;
    ListingResult result; // its storage reused from one pass to the next, as moltara-check reuses it
    runAgainstFloor(
        state, 1.5, [&] { checkListing(views, options, result); },
        [&] {
            // Reading the same bytes once: every line end found with memchr.
            const char* p = text.data();
            const char* end = p + text.size();
            std::size_t count = 0;
            while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
                ++count;
                ++p;
            }
            benchmark::DoNotOptimize(count);
        });
    if (result.codeLength != 65530)
        state.SkipWithError("the listing did not pass");
}
BENCHMARK(CoreAutocheck6553)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --fix weighs every misread digit of a checksum field: a 100 kB field must
// cost the fixed number of line checks that the repairs of the 20 data
// characters take (some 800), not one check per digit of the field.
void FixLongChecksumField(benchmark::State& state)
{
    const std::string line = "1 3B1232FE5C21D15C3611 " + std::string(100000, '0') + "875";
    const CheckOptions options;
    runAgainstFloor(
        state, 1500.0, [&] { benchmark::DoNotOptimize(repairRivals(line, 0, options)); },
        [&] { benchmark::DoNotOptimize(checkLine(line, 0, options)); });
}
BENCHMARK(FixLongChecksumField)->UseManualTime()->Unit(benchmark::kMillisecond);

std::string benchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

void writeOnce(const std::string& path, const uint8_t* bytes, std::size_t n)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes, n));
    ::close(fd);
}

// The floor of a save: the saves sync their file on purpose, so one write and one fsync.
void writeAndSync(const std::string& path, const uint8_t* bytes, std::size_t n)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes, n));
    benchmark::DoNotOptimize(::fsync(fd));
    ::close(fd);
}

// The least a durable replace takes: a new file written and synced, renamed
// over the old one, and its folder synced so that the rename survives a crash.
void replaceDurably(const std::string& path, const uint8_t* bytes, std::size_t n)
{
    const std::string temp = path + ".new";
    writeAndSync(temp, bytes, n);
    ::rename(temp.c_str(), path.c_str());
    const int folder = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    benchmark::DoNotOptimize(::fsync(folder));
    ::close(folder);
}

enum class SaveFloor { WriteAndSync, DurableReplace };

template <typename Writer>
void saveImage(benchmark::State& state, const char* name, Writer&& writer, SaveFloor kind = SaveFloor::WriteAndSync)
{
    const std::string path = benchPath(name);
    const std::string floorPath = path + ".floor";
    for (int32_t p = 0; p < 65533; ++p)
        codeBuffer[static_cast<std::size_t>(p)] = static_cast<uint8_t>(p * 7);
    std::string reason;
    runAgainstFloor(
        state, kind == SaveFloor::WriteAndSync ? 1.2 : 0,
        [&] {
            // As Save hands the image over: in pieces, straight from the writer.
            if (!realFileLayer().writeFileFrom(path, writer, reason))
                state.SkipWithError(reason.c_str());
        },
        [&] {
            if (kind == SaveFloor::WriteAndSync)
                writeAndSync(floorPath, codeBuffer.data(), 65533);
            else
                replaceDurably(floorPath, codeBuffer.data(), 65533);
        });
    std::filesystem::remove(path);
    std::filesystem::remove(floorPath);
}

void SaveTap65533(benchmark::State& state)
{
    saveImage(state, "moltara-bench.tap", [](ByteSink& s) {
        writeTap(s, bytesTape("HexBlock", 24576, std::span(codeBuffer).first(65533), 3, 255));
    });
}
void SaveTzx65533(benchmark::State& state)
{
    saveImage(state, "moltara-bench.tzx", [](ByteSink& s) {
        writeTzx(s, bytesTape("HexBlock", 24576, std::span(codeBuffer).first(65533), 3, 255));
    });
}
void SaveBin65533(benchmark::State& state)
{
    saveImage(state, "moltara-bench.bin", [](ByteSink& s) { writeBinImage(s, std::span(codeBuffer).first(65533)); });
}
// The same against the floor a save has with every guarantee it keeps.
void SaveTap65533DurableFloor(benchmark::State& state)
{
    saveImage(
        state, "moltara-bench.tap",
        [](ByteSink& s) { writeTap(s, bytesTape("HexBlock", 24576, std::span(codeBuffer).first(65533), 3, 255)); },
        SaveFloor::DurableReplace);
}
BENCHMARK(SaveTap65533)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveTap65533DurableFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveTzx65533)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveBin65533)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Hands every piece straight to the file, as the save's temporary file gets them.
class FileSink : public ByteSink {
public:
    explicit FileSink(int fd)
        : fd_(fd)
    {
    }
    void writeBytes(const uint8_t* bytes, std::size_t count) override
    {
        benchmark::DoNotOptimize(::write(fd_, bytes, count));
    }

private:
    int fd_;
};

// The sound of a 65533-byte image (about 4.5 minutes, 12 MB) made and written
// piece by piece, against one write of the same bytes already in memory.
void WavOf65533(benchmark::State& state)
{
    const std::string path = benchPath("moltara-bench.wav");
    const std::string floorPath = path + ".floor";
    for (int32_t p = 0; p < 65533; ++p)
        codeBuffer[static_cast<std::size_t>(p)] = static_cast<uint8_t>(p * 7);
    ImageSettings settings;
    const auto code = std::span<const uint8_t>(codeBuffer).first(65533);
    const std::string sound = buildImage(ImageKind::Wav, settings, code);
    runAgainstFloor(
        state, 3.0,
        [&] {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            FileSink sink(fd);
            writeImage(sink, ImageKind::Wav, settings, code);
            ::close(fd);
        },
        [&] { writeOnce(floorPath, reinterpret_cast<const uint8_t*>(sound.data()), sound.size()); });
    std::filesystem::remove(path);
    std::filesystem::remove(floorPath);
}
BENCHMARK(WavOf65533)->UseManualTime()->Unit(benchmark::kMillisecond);

// The page headers of a TIFF of n tiny pages, walked once: linear in the
// pages, against one pass over the same bytes (Leptonica's count took 8.5 s
// for 1000 pages and 24 s for 2000, walking from the start for each page).
std::string tinyPagesTiff(int n)
{
    const auto le = [](uint32_t v, int bytes) {
        std::string out;
        for (int k = 0; k < bytes; ++k)
            out += static_cast<char>((v >> (8 * k)) & 0xFF);
        return out;
    };
    std::string out = std::string("II\x2A\0", 4) + le(8, 4);
    for (int k = 0; k < n; ++k) {
        const auto next = k + 1 < n ? static_cast<uint32_t>(out.size() + 30) : 0;
        out += le(2, 2) + le(256, 2) + le(3, 2) + le(1, 4) + le(8, 4) + le(257, 2) + le(3, 2) + le(1, 4) + le(8, 4)
            + le(next, 4);
    }
    return out;
}

void TiffPagesCounted(benchmark::State& state)
{
    const std::string bytes = tinyPagesTiff(static_cast<int>(state.range(0)));
    runAgainstFloor(
        state, 20.0,
        [&] {
            const TiffPages tiff = readTiffPages(memoryBytes(bytes));
            if (tiff.pages.size() != static_cast<std::size_t>(state.range(0)))
                state.SkipWithError("pages lost");
        },
        [&] { benchmark::DoNotOptimize(std::accumulate(bytes.begin(), bytes.end(), 0U)); });
}
BENCHMARK(TiffPagesCounted)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
