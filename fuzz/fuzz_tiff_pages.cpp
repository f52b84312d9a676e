#include "fuzz_check.h"
#include "tiff_pages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

// The walk of a TIFF's page headers over any bytes: every page listed once,
// each header inside the file, never more pages than the file could hold.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size < 4 || !isTiffHeader(data))
        return 0;
    const TiffPages tiff = readTiffPages(memoryBytes(bytes));
    std::unordered_set<uint64_t> seen;
    for (const TiffPage& page : tiff.pages) {
        FUZZ_CHECK(page.directory < size);
        FUZZ_CHECK(seen.insert(page.directory).second);
    }
    // A page header takes at least 2 + 12 + 4 bytes.
    FUZZ_CHECK(tiff.pages.size() <= size / 18);
    FUZZ_CHECK(!tiff.pages.empty() || !tiff.fault.empty());
    return 0;
}
