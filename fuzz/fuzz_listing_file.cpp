/*
 * Splits arbitrary bytes into lines and checks that no line is empty or holds a line end, that no
 * other byte is lost, and that joining and splitting again gives the same lines.
 */
#include "fuzz_check.h"
#include "listing_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitListingText(bytes);

    std::size_t kept = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(!line.empty());
        // The explicit length 3 keeps the NUL in the set.
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        kept += line.size();
    }
    std::size_t expected = 0;
    for (char c : bytes)
        expected += (c == '\r' || c == '\n' || c == '\0') ? 0 : 1;
    FUZZ_CHECK(kept == expected); // every byte but the line ends survives

    FUZZ_CHECK(splitListingText(joinListingText(lines)) == lines);
    return 0;
}
