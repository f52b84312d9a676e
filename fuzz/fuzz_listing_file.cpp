#include "fuzz_check.h"
#include "listing_file.h"
#include "plain_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitListingText(bytes);

    std::size_t kept = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(!line.empty());
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        kept += line.size();
    }
    std::size_t expected = 0;
    for (char c : bytes)
        expected += (c == '\r' || c == '\n' || c == '\0') ? 0 : 1;
    FUZZ_CHECK(kept == expected); // every byte but the line ends survives

    FUZZ_CHECK(splitListingText(joinListingText(lines)) == lines);

    // Plain lines taken straight from the text are the first lines found in
    // it, and the text after them holds the rest.
    for (const bool numberCheck : {true, false}) {
        std::vector<uint8_t> plainBytes(10 * lines.size());
        std::size_t length = 0;
        const std::size_t run = passPlainText(bytes, 0, numberCheck, lines.size(), plainBytes.data(), length);
        const std::vector<std::string> taken = splitListingText(bytes.substr(0, length));
        const std::vector<std::string> left = splitListingText(bytes.substr(length));
        FUZZ_CHECK(taken.size() == run);
        FUZZ_CHECK(std::equal(taken.begin(), taken.end(), lines.begin()));
        FUZZ_CHECK(std::equal(left.begin(), left.end(), lines.begin() + static_cast<std::ptrdiff_t>(run), lines.end()));
        // Each of them as a line of its own, with the same bytes.
        const std::vector<std::string_view> views(taken.begin(), taken.end());
        std::vector<uint8_t> again(10 * run);
        FUZZ_CHECK(passPlainLines(views, 0, numberCheck, again.data()) == run);
        FUZZ_CHECK(std::equal(again.begin(), again.end(), plainBytes.begin()));
    }
    return 0;
}
